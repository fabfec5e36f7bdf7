#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A plain scalar typed by the YAML 1.2 core schema, as the core's reader types it: null, true and
// false in their three spellings, decimal, octal ("0o") and hexadecimal ("0x") integers (signed
// 64-bit, then unsigned 64-bit, then a real number), real numbers; every other text stays text,
// ".inf" and ".nan" too, since JSON cannot carry them.
nlohmann::ordered_json coreSchemaScalar(const std::string& text);
