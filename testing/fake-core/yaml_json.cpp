#include "yaml_json.h"

#include <yaml-cpp/yaml.h>

#include <QRegularExpression>
#include <QString>

namespace {

using Json = nlohmann::ordered_json;

Json plainScalar(const std::string& text) {
  static const QRegularExpression integer(QStringLiteral("^[-+]?(0|[1-9][0-9]*)$"));
  static const QRegularExpression real(
      QStringLiteral("^[-+]?(\\.[0-9]+|[0-9]+(\\.[0-9]*)?)([eE][-+]?[0-9]+)?$"));
  if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")
    return nullptr;
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  const QString value = QString::fromStdString(text);
  bool ok = false;
  if (integer.match(value).hasMatch()) {
    const qlonglong number = value.toLongLong(&ok);
    if (ok) return number;
  }
  if (real.match(value).hasMatch()) {
    const double number = value.toDouble(&ok);
    if (ok) return number;
  }
  return text;
}

Json toJson(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Map: {
      Json object = Json::object();
      for (const auto& entry : node) object[entry.first.Scalar()] = toJson(entry.second);
      return object;
    }
    case YAML::NodeType::Sequence: {
      Json array = Json::array();
      for (const auto& item : node) array.push_back(toJson(item));
      return array;
    }
    case YAML::NodeType::Scalar:
      return node.Tag() == "!" ? Json(node.Scalar()) : plainScalar(node.Scalar());
    default:
      return nullptr;
  }
}

}  // namespace

nlohmann::ordered_json yamlToJson(const QByteArray& yaml) {
  return toJson(YAML::Load(yaml.toStdString()));
}
