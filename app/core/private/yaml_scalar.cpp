#include "core/private/yaml_scalar.h"

#include <array>
#include <regex>

#include "core/core_config_error.h"

namespace {

// Readers measure implicit keys in bytes or in characters and give up at 1,024; the written form
// is measured in bytes, with room to spare.
constexpr size_t kLongestImplicitKey = 1000;

struct CodePoint {
  char32_t value;
  size_t length;
};

[[noreturn]] void failIllFormed() {
  throw CoreConfigError(QStringLiteral(
      "The core configuration holds a text that is not valid UTF-8 and cannot be written"));
}

bool isContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The code point whose lead byte (0x80 or above) is at `at`.
CodePoint decodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  size_t length;
  char32_t value;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    value = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    value = lead & 0x0f;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    failIllFormed();
  }
  if (at + length > text.size() || byte(1) < low || byte(1) > high) failIllFormed();
  for (size_t i = 1; i < length; ++i) {
    if (!isContinuation(byte(i))) failIllFormed();
    value = (value << 6) | (byte(i) & 0x3f);
  }
  return {value, length};
}

// Non-ASCII code points that cannot stand raw: C1 controls (NEL among them), the line and
// paragraph separators, the byte order mark and the two non-characters outside YAML's set.
bool nonAsciiNeedsEscape(char32_t c) {
  return c <= 0x9f || c == 0x2028 || c == 0x2029 || c == 0xfeff || c == 0xfffe || c == 0xffff;
}

bool asciiNeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7f || c == '"' || c == '\\'; }

void appendHex(std::string& out, char32_t value, int digits) {
  static constexpr char hex[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xf];
}

// NEL is written "\x85": yaml-cpp reads "\N" as a lone byte, not as the character.
void appendEscape(std::string& out, char32_t c) {
  switch (c) {
    case '\\':
      out += "\\\\";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case 0x2028:
      out += "\\L";
      return;
    case 0x2029:
      out += "\\P";
      return;
    default:
      out += c <= 0xff ? "\\x" : "\\u";
      appendHex(out, c, c <= 0xff ? 2 : 4);
  }
}

bool startsWithBlank(std::string_view line) {
  return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

constexpr std::array<std::string_view, 27> kSpecialWords = {
    "~",     "null", "Null", "NULL", "true", "True", "TRUE", "false", "False",
    "FALSE", "yes",  "Yes",  "YES",  "no",   "No",   "NO",   "on",    "On",
    "ON",    "off",  "Off",  "OFF",  "y",    "Y",    "n",    "N",     "<<"};

// Words typed by YAML 1.1 or 1.2 readers, the merge key "<<" and the value key "=".
bool isSpecialWord(std::string_view key) {
  if (key.size() > 5) return false;
  if (key == "=") return true;
  for (std::string_view word : kSpecialWords)
    if (key == word) return true;
  return false;
}

// Numbers and dates of YAML 1.1 (binary, octal, sexagesimal, dotted floats, timestamps) and of
// 1.2, with the upper-case base prefixes that Go readers accept.
bool looksLikeNumberOrDate(std::string_view key) {
  static const std::regex number(
      R"([-+]?(0[bB][01_]+|0[oO][0-7_]+|0[xX][0-9a-fA-F_]+|[0-9][0-9_]*(:[0-5]?[0-9])*)|)"
      R"([-+]?([0-9][0-9_]*(:[0-5]?[0-9])*)?\.[0-9._]*([eE][-+]?[0-9]+)?|)"
      R"([-+]?[0-9][0-9_]*[eE][-+]?[0-9]+|[-+]?\.(inf|Inf|INF)|\.(nan|NaN|NAN)|)"
      R"([0-9]{4}-[0-9]{1,2}-[0-9]{1,2}([^0-9].*)?)");
  const char first = key.front();
  if (!(first >= '0' && first <= '9') && first != '+' && first != '.') return false;
  return std::regex_match(key.begin(), key.end(), number);
}

// Whether every reader takes the key written plain for this text: no indicator first, no blank
// at either end, no character that needs an escape, no ": " or " #", nothing typed.
bool plainKeyHolds(std::string_view key) {
  if (key.empty()) return false;
  if (std::string_view("-?:,[]{}#&*!|>'\"%@` ").find(key.front()) != std::string_view::npos)
    return false;
  if (key.back() == ' ' || key.back() == ':') return false;
  for (size_t i = 0; i < key.size();) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c >= 0x80) {
      const CodePoint point = decodeAt(key, i);
      if (nonAsciiNeedsEscape(point.value)) return false;
      i += point.length;
      continue;
    }
    if (c < 0x20 || c == 0x7f) return false;  // tabs too: some readers refuse them in keys
    ++i;
    if (i < key.size() && ((c == ':' && key[i] == ' ') || (c == ' ' && key[i] == '#')))
      return false;
  }
  if (key.starts_with("...")) return false;  // a document end marker at the start of a line
  return !isSpecialWord(key) && !looksLikeNumberOrDate(key);
}

}  // namespace

void appendQuotedYamlText(std::string& out, std::string_view text) {
  out += '"';
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t escaped;
    size_t length = 1;
    if (c < 0x80) {
      if (!asciiNeedsEscape(c)) {
        ++i;
        continue;
      }
      escaped = c;
    } else {
      const CodePoint point = decodeAt(text, i);
      if (!nonAsciiNeedsEscape(point.value)) {
        i += point.length;
        continue;
      }
      escaped = point.value;
      length = point.length;
    }
    out.append(text.substr(start, i - start));
    appendEscape(out, escaped);
    i += length;
    start = i;
  }
  out.append(text.substr(start));
  out += '"';
}

bool literalBlockHolds(std::string_view text) {
  if (text.find('\n') == std::string_view::npos) return false;
  bool content = false;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const CodePoint point = decodeAt(text, i);
      if (nonAsciiNeedsEscape(point.value)) return false;
      content = true;
      i += point.length;
      continue;
    }
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) return false;
    content = content || c != '\n';
    ++i;
  }
  return content;
}

void appendLiteralBlock(std::string& out, std::string_view text, int indent) {
  size_t trailingBreaks = 0;
  while (trailingBreaks < text.size() && text[text.size() - 1 - trailingBreaks] == '\n')
    ++trailingBreaks;
  const std::string_view body = text.substr(0, text.size() - std::min<size_t>(trailingBreaks, 1));
  const size_t firstFilled = body.find_first_not_of('\n');
  out += '|';
  // Without the indicator readers take the indentation from the first line that is not empty,
  // so its own leading blanks would be lost (or a tab refused).
  // The lines sit two columns in from their key or "-".
  if (firstFilled != std::string_view::npos && startsWithBlank(body.substr(firstFilled)))
    out += '2';
  out += trailingBreaks == 0 ? "-" : (trailingBreaks == 1 ? "" : "+");
  out += '\n';
  size_t start = 0;
  while (start <= body.size()) {
    const size_t end = body.find('\n', start);
    const std::string_view line =
        body.substr(start, end == std::string_view::npos ? body.npos : end - start);
    if (!line.empty()) {
      out.append(size_t(indent), ' ');
      out += line;
    }
    out += '\n';
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void appendYamlKey(std::string& out, std::string_view key, int indent) {
  const size_t start = out.size();
  if (plainKeyHolds(key))
    out += key;
  else
    appendQuotedYamlText(out, key);
  if (out.size() - start <= kLongestImplicitKey) {
    out += ':';
    return;
  }
  out.insert(start, "? ");
  out += '\n';
  out.append(size_t(indent), ' ');
  out += ':';
}
