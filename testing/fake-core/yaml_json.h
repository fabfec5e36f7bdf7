#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

// YAML text as JSON, read as the core reads a profile: plain scalars typed by the YAML 1.2 core
// schema, quoted ones, those tagged !!str and those with a tag the reader does not know kept as
// text, merge keys ("<<" with a map or a list of maps, nested too) applied. Throws
// YAML::Exception on malformed YAML.
nlohmann::ordered_json yamlToJson(const QByteArray& yaml);
