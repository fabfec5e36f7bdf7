/*
 * Reads members in two layers: one function finds the member and treats absent and null alike,
 * then typed readers convert it or throw through fail(). The readers with a default wrap the
 * optional ones, so a wrong kind throws there too and does not turn into the default.
 */
#include "panel/private/panel_json.h"

#include <stdexcept>
#include <string>

namespace panel_json {

std::optional<qint64> integerOf(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  try {
    return qv::readInteger<qint64>(value);
  } catch (const Json::exception&) {
    return std::nullopt;  // beyond the 64-bit range
  }
}

// The pointer refers into the object, so it holds only while that object lives unchanged.
const Json* present(const Json& object, std::string_view key) {
  if (!object.is_object()) fail("the value is not an object");
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

qint64 readInt(const Json& object, std::string_view key, qint64 absent) {
  return readOptionalInt(object, key).value_or(absent);
}

std::optional<qint64> readOptionalInt(const Json& object, std::string_view key) {
  const Json* member = present(object, key);
  if (!member) return std::nullopt;
  const auto number = integerOf(*member);
  // integerOf gives none for both causes, so the member's kind picks the text: "x" is not a
  // number, 1e30 is out of range.
  if (!number)
    fail(std::string(key) + (member->is_number() ? " is out of range" : " is not a number"));
  return number;
}

QString readText(const Json& object, std::string_view key, const QString& absent) {
  return readOptionalText(object, key).value_or(absent);
}

std::optional<QString> readOptionalText(const Json& object, std::string_view key) {
  const Json* member = present(object, key);
  if (!member) return std::nullopt;
  if (!member->is_string()) fail(std::string(key) + " is not a text");
  return member->get<QString>();
}

QString textOf(const Json& value) {
  if (value.is_string()) return value.get<QString>();
  return QString::fromUtf8(jsonBytes(value));
}

void fail(std::string_view what) { throw std::runtime_error(std::string(what)); }

}  // namespace panel_json
