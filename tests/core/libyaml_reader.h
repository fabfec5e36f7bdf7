#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

// What libyaml reads from a YAML text, typed by the YAML 1.2 core schema: the document (none when
// libyaml refuses the text), libyaml's complaint, and the keys that stood plain. A plain key that
// the schema types as anything but text is refused too, as a reader into a text-keyed map would.
struct LibyamlRead {
  std::optional<Json> document;
  std::string error;
  std::vector<std::string> plainKeys;
};

LibyamlRead readWithLibyaml(const std::string& yaml);
