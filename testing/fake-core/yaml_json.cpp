#include "yaml_json.h"

#include <yaml-cpp/yaml.h>
#include <set>

#include "core_schema.h"

namespace {

using Json = nlohmann::ordered_json;

Json toJson(const YAML::Node& node);

// Only a plain "<<" merges; a quoted or tagged one is an ordinary key.
bool isMergeKey(const YAML::Node& key) {
  return key.IsScalar() && key.Tag() == "?" && key.Scalar() == "<<";
}

// The entries of a merged map, or of each map of a list (earlier ones first), that the map does
// not hold already; keys of its own written later replace them.
void merge(Json& object, const YAML::Node& source) {
  if (source.IsSequence()) {
    for (const YAML::Node& item : source) merge(object, item);
    return;
  }
  const Json merged = toJson(source);
  if (!merged.is_object())
    throw YAML::ParserException(source.Mark(), "a merge key needs a mapping or a list of them");
  for (const auto& [key, value] : merged.items())
    if (!object.contains(key)) object[key] = value;
}

// A plain scalar ("?") and one with a tag of the core schema other than !!str is typed by the
// schema; every other scalar keeps its text: quoted and block ones ("!"), !!str, and any tag the
// reader does not know (the verbatim !<str>, a local !name, an escaped !&lt;str&gt;).
Json scalar(const YAML::Node& node) {
  static const std::set<std::string> typedTags{"?", "tag:yaml.org,2002:int",
                                               "tag:yaml.org,2002:float", "tag:yaml.org,2002:bool",
                                               "tag:yaml.org,2002:null"};
  if (typedTags.contains(node.Tag())) return coreSchemaScalar(node.Scalar());
  return node.Scalar();
}

Json toJson(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Map: {
      Json object = Json::object();
      for (const auto& entry : node) {
        if (isMergeKey(entry.first))
          merge(object, entry.second);
        else
          object[entry.first.Scalar()] = toJson(entry.second);
      }
      return object;
    }
    case YAML::NodeType::Sequence: {
      Json array = Json::array();
      for (const auto& item : node) array.push_back(toJson(item));
      return array;
    }
    case YAML::NodeType::Scalar:
      return scalar(node);
    default:
      return nullptr;
  }
}

}  // namespace

nlohmann::ordered_json yamlToJson(const QByteArray& yaml) {
  return toJson(YAML::Load(yaml.toStdString()));
}
