/*
 * Writes a document as configuration YAML and has two independent parsers read it back, so that
 * text only one of them misreads is still caught. Both results are gathered before returning, and
 * the YAML is added only on failure because an empty string means success.
 */
#include "yaml_read_back.h"

#include <QByteArray>

#include "core/config_yaml.h"
#include "libyaml_reader.h"
#include "yaml_json.h"

std::string readBackFailure(const Json& document) {
  const std::string yaml = configYamlText(document);
  std::string failure;
  try {
    const Json read = yamlToJson(QByteArray::fromStdString(yaml));
    if (read != document) failure += "yaml-cpp reads " + read.dump() + "\n";
  } catch (const std::exception& e) {
    failure += std::string("yaml-cpp refuses it: ") + e.what() + "\n";
  }
  const LibyamlRead read = readWithLibyaml(yaml);
  // Unlike yaml-cpp, which throws, this reader reports a refusal through an empty document and an
  // error text.
  if (!read.document)
    failure += "libyaml refuses it: " + read.error + "\n";
  else if (*read.document != document)
    failure += "libyaml reads " + read.document->dump() + "\n";
  if (!failure.empty()) failure += "from:\n" + yaml;
  return failure;
}

Json documentHolding(const std::string& text) {
  Json document = Json::object();
  document["value"] = text;
  document["list"] = Json::array({text, Json::array({text})});
  document["nested"] = Json{{"inner", Json{{"deep", text}}}};
  document["items"] = Json::array({Json{{text, text}}, Json{{"k", text}}});
  document["keyed"] = Json{{text, 1}};
  // Set last, so a text equal to a fixed key replaces that entry: with "list", the nested list
  // above gives way to a plain one.
  document[text] = Json::array({text});
  return document;
}
