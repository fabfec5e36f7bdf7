#pragma once

#include <string>
#include <string_view>

// The scalar forms of the configuration's YAML text. Texts must be UTF-8; an ill-formed
// sequence throws CoreConfigError, since no YAML form could carry it.

// The text in double quotes, with an escape for every code point that YAML readers would
// refuse, fold or read as a line break.
void appendQuotedYamlText(std::string& out, std::string_view text);

// Whether a literal block carries the text exactly: LF-separated lines of printable characters
// with at least one line break and something besides line breaks.
bool literalBlockHolds(std::string_view text);

// The text as a literal block whose lines are indented by `indent`; the header goes on the
// current line.
void appendLiteralBlock(std::string& out, std::string_view text, int indent);

// A map key at `indent` up to and including its ":": plain when every reader reads the plain
// form back as this text, otherwise double-quoted; a key too long for the implicit form gets the
// explicit "? " form, whose ":" goes on its own line.
void appendYamlKey(std::string& out, std::string_view key, int indent);
