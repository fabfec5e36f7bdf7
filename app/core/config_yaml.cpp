#include "core/config_yaml.h"

#include <QtConcurrent>
#include <algorithm>
#include <vector>

#include "core/private/sliced_work.h"
#include "core/private/yaml_scalar.h"

namespace {

bool isNonEmptyContainer(const Json& value) {
  return (value.is_object() || value.is_array()) && !value.empty();
}

void appendScalar(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      appendQuotedYamlText(out, value.get_ref<const std::string&>());
      break;
    case Json::value_t::object:
      out += "{}";
      break;
    case Json::value_t::array:
      out += "[]";
      break;
    case Json::value_t::null:
      out += "null";
      break;
    default:
      out += value.dump();
  }
}

void appendIndent(std::string& out, int indent) { out.append(size_t(indent), ' '); }

void appendNode(std::string& out, const Json& node, int indent);

// A value after "key:" or "- ": on the same line when scalar, below it otherwise.
void appendValue(std::string& out, const Json& value, int indent) {
  if (value.is_string() && literalBlockHolds(value.get_ref<const std::string&>())) {
    out += ' ';
    appendLiteralBlock(out, value.get_ref<const std::string&>(), indent);
  } else if (isNonEmptyContainer(value)) {
    out += '\n';
    appendNode(out, value, indent);
  } else {
    out += ' ';
    appendScalar(out, value);
    out += '\n';
  }
}

// Lists this long are written in slices on threads of their own and joined in order; every
// item's text depends only on the item and the indentation, so the bytes are the same.
constexpr size_t kSlicedListItems = 4096;

void appendItems(std::string& out, const Json& list, size_t from, size_t to, int indent);

void appendNode(std::string& out, const Json& node, int indent) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      appendIndent(out, indent);
      appendYamlKey(out, key, indent);
      appendValue(out, value, indent + 2);
    }
    return;
  }
  if (node.size() < kSlicedListItems) {
    appendItems(out, node, 0, node.size(), indent);
    return;
  }
  const std::vector<std::string> parts =
      mapSlices(node.size(), kSlicedListItems, [&node, indent](size_t from, size_t to) {
        std::string part;
        part.reserve((to - from) * 256);
        appendItems(part, node, from, to, indent);
        return part;
      });
  for (const std::string& part : parts) out += part;
}

void appendItems(std::string& out, const Json& list, size_t from, size_t to, int indent) {
  for (size_t i = from; i < to; ++i) {
    const Json& item = list[i];
    if (isNonEmptyContainer(item)) {
      // Written as a block two deeper, then its first indentation becomes "- ".
      const size_t start = out.size();
      appendNode(out, item, indent + 2);
      out[start + size_t(indent)] = '-';
    } else {
      appendIndent(out, indent);
      out += '-';
      appendValue(out, item, indent + 2);
    }
  }
}

}  // namespace

std::string configYamlText(const Json& configuration) {
  std::string out;
  if (!isNonEmptyContainer(configuration)) {
    appendScalar(out, configuration);
    out += '\n';
    return out;
  }
  out.reserve(std::max<size_t>(configuration.size() * 64, 1 << 20));
  appendNode(out, configuration, 0);
  return out;
}

QFuture<QByteArray> encodeConfigYamlBytes(Json configuration) {
  return QtConcurrent::run([configuration = std::move(configuration)] {
    const std::string text = configYamlText(configuration);
    return QByteArray(text.data(), qsizetype(text.size()));
  });
}

QFuture<QString> encodeConfigYaml(Json configuration) {
  return QtConcurrent::run([configuration = std::move(configuration)] {
    return QString::fromStdString(configYamlText(configuration));
  });
}
