#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

// YAML text as JSON, with plain scalars typed by the YAML core schema and quoted ones kept as
// text. Throws YAML::Exception on malformed YAML.
nlohmann::ordered_json yamlToJson(const QByteArray& yaml);
