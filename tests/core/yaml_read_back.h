#pragma once

#include <string>

#include "base/json.h"

// The configuration's YAML text of `document`, read back by yaml-cpp (as the stand-in core reads
// it, merge keys applied) and by libyaml (YAML 1.2 core schema). Empty when both give the
// document back exactly; otherwise what went wrong, with the text.
std::string readBackFailure(const Json& document);

// A document that holds `text` as values and keys at several depths, in lists and maps.
Json documentHolding(const std::string& text);
