#pragma once

#include <QString>

#include "model/parsed_rule.h"

// Reads a rule line: the parts split at every ",", the options "src" and "no-resolve" taken out
// wherever they stand, the first part the type (DOMAIN when no type has that text), the last the
// target (the sub-rule name for SUB-RULE) and everything between the payload (the provider for
// RULE-SET), so logical rules keep their inner commas. Throws CoreConfigError when fewer than two
// parts remain.
ParsedRule parseRule(const QString& line);
