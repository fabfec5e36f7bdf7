#include "core/config_yaml.h"

#include <QtConcurrent>
#include <array>
#include <regex>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 23> kYamlWords = {
    "~",   "null", "Null", "NULL", "true", "True", "TRUE", "false", "False", "FALSE", "yes", "Yes",
    "YES", "no",   "No",   "NO",   "on",   "On",   "ON",   "off",   "Off",   "OFF",   "y"};

bool isYamlWord(std::string_view key) {
  if (key == "Y" || key == "n" || key == "N") return true;
  for (std::string_view word : kYamlWords)
    if (key == word) return true;
  return false;
}

bool looksLikeNumber(std::string_view key) {
  static const std::regex number(
      R"([-+]?(\.[0-9]+|[0-9][0-9_]*(\.[0-9_]*)?)([eE][-+]?[0-9]+)?|[-+]?0x[0-9a-fA-F_]+|0o?[0-7_]+|[-+]?\.(inf|Inf|INF)|\.(nan|NaN|NAN)|[-+]?[0-9][0-9_]*(:[0-5]?[0-9])+(\.[0-9_]*)?)");
  const char first = key.front();
  if (!(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') return false;
  return std::regex_match(key.begin(), key.end(), number);
}

bool keyNeedsQuotes(std::string_view key) {
  if (key.empty() || isYamlWord(key)) return true;
  if (key.front() == ' ' || key.back() == ' ' || key.front() == '\t' || key.back() == '\t')
    return true;
  if (key.find_first_of("\n\r") != std::string_view::npos) return true;
  if (std::string_view("-?:,[]{}#&*!|>'\"%@`").find(key.front()) != std::string_view::npos)
    return true;
  if (key.find(": ") != std::string_view::npos || key.find(" #") != std::string_view::npos)
    return true;
  if (key.back() == ':') return true;
  return looksLikeNumber(key);
}

bool needsEscape(char c) {
  return c == '\\' || c == '"' || (static_cast<unsigned char>(c) < 0x20 && c != '\t');
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!needsEscape(c)) continue;
    out.append(text.substr(start, i - start));
    start = i + 1;
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      // Control characters cannot stand raw in YAML.
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[(c >> 4) & 0xf];
      out += hex[c & 0xf];
    }
  }
  out.append(text.substr(start));
  out += '"';
}

void appendIndent(std::string& out, int indent) { out.append(size_t(indent), ' '); }

// A text with line breaks as a literal block; the header goes on the current line.
void appendLiteralBlock(std::string& out, std::string_view text, int indent) {
  size_t trailingBreaks = 0;
  while (trailingBreaks < text.size() && text[text.size() - 1 - trailingBreaks] == '\n')
    ++trailingBreaks;
  out += '|';
  if (!text.empty() && text.front() == ' ') out += '2';  // the first line's own blanks are content
  out += trailingBreaks == 0 ? "-" : (trailingBreaks == 1 ? "" : "+");
  out += '\n';
  std::string_view body = text.substr(0, text.size() - std::min<size_t>(trailingBreaks, 1));
  size_t start = 0;
  while (start <= body.size()) {
    const size_t end = body.find('\n', start);
    const std::string_view line =
        body.substr(start, end == std::string_view::npos ? body.npos : end - start);
    if (!line.empty()) {
      appendIndent(out, indent);
      out += line;
    }
    out += '\n';
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

bool isMultiline(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>().find('\n') != std::string::npos;
}

bool isNonEmptyContainer(const Json& value) {
  return (value.is_object() || value.is_array()) && !value.empty();
}

void appendScalar(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      appendQuoted(out, value.get_ref<const std::string&>());
      break;
    case Json::value_t::object:
      out += "{}";
      break;
    case Json::value_t::array:
      out += "[]";
      break;
    case Json::value_t::null:
      out += "null";
      break;
    default:
      out += value.dump();
  }
}

void appendNode(std::string& out, const Json& node, int indent);

// A value after "key:" or "- ": on the same line when scalar, below it otherwise.
void appendValue(std::string& out, const Json& value, int indent) {
  if (isMultiline(value)) {
    out += ' ';
    appendLiteralBlock(out, value.get_ref<const std::string&>(), indent);
  } else if (isNonEmptyContainer(value)) {
    out += '\n';
    appendNode(out, value, indent);
  } else {
    out += ' ';
    appendScalar(out, value);
    out += '\n';
  }
}

void appendNode(std::string& out, const Json& node, int indent) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      appendIndent(out, indent);
      if (keyNeedsQuotes(key))
        appendQuoted(out, key);
      else
        out += key;
      out += ':';
      appendValue(out, value, indent + 2);
    }
    return;
  }
  for (const Json& item : node) {
    if (isNonEmptyContainer(item)) {
      // Written as a block two deeper, then its first indentation becomes "- ".
      const size_t start = out.size();
      appendNode(out, item, indent + 2);
      out[start + size_t(indent)] = '-';
    } else {
      appendIndent(out, indent);
      out += '-';
      appendValue(out, item, indent + 2);
    }
  }
}

}  // namespace

std::string configYamlText(const Json& configuration) {
  std::string out;
  if (!isNonEmptyContainer(configuration)) {
    appendScalar(out, configuration);
    out += '\n';
    return out;
  }
  out.reserve(configuration.size() * 64);
  appendNode(out, configuration, 0);
  return out;
}

QFuture<QByteArray> encodeConfigYamlBytes(Json configuration) {
  return QtConcurrent::run([configuration = std::move(configuration)] {
    const std::string text = configYamlText(configuration);
    return QByteArray(text.data(), qsizetype(text.size()));
  });
}

QFuture<QString> encodeConfigYaml(Json configuration) {
  return QtConcurrent::run([configuration = std::move(configuration)] {
    return QString::fromStdString(configYamlText(configuration));
  });
}
