// JSON as the app reads and writes it: insertion-ordered objects, exact 64-bit integers,
// and the Qt value types the records hold.
//
// Reading is strict about kinds: a flag takes only true or false, a text only a string, a number
// any JSON number (truncated toward zero for integers) but never a flag or a string. A value of
// the wrong kind throws a Json::exception whose message shows the value.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/ordered_map.h"

using Json = nlohmann::ordered_json;

namespace qv {

// The value as compact JSON text, cut to a readable length for error messages.
std::string jsonExcerpt(const Json& value);
[[noreturn]] void throwWrongKind(const Json& value, std::string_view expected);
[[noreturn]] void throwOutOfRange(const Json& value);

// Appends a member to an object without searching the keys written so far; the caller ensures
// the key is new (record fields and map keys are unique).
inline void appendJsonMember(Json& object, std::string key, Json value) {
  auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
      object.get_ref<Json::object_t&>());
  members.emplace_back(std::move(key), std::move(value));
}

template <typename T>
T readInteger(const Json& j) {
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const auto v = j.get<std::int64_t>();
    if (!std::in_range<T>(v)) throwOutOfRange(j);
    return T(v);
  }
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (!std::in_range<T>(v)) throwOutOfRange(j);
    return T(v);
  }
  if (j.is_number_float()) {
    const double v = std::trunc(j.get<double>());
    // The bounds are exact powers of two, so the comparison itself is exact.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) throwOutOfRange(j);
    const auto whole = std::int64_t(v);
    if (!std::in_range<T>(whole)) throwOutOfRange(j);
    return T(whole);
  }
  throwWrongKind(j, "a number");
}

// Reads one value with the kind checks above; other types go through their serializers.
template <typename T>
T jsonRead(const Json& j) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throwWrongKind(j, "true or false");
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    return readInteger<T>(j);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throwWrongKind(j, "a number");
    return j.get<T>();
  } else if constexpr (std::is_same_v<T, Json>) {
    return j;
  } else {
    return j.get<T>();
  }
}

}  // namespace qv

namespace nlohmann {

template <>
struct adl_serializer<QString> {
  static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
  static void from_json(const ordered_json& j, QString& s) {
    if (!j.is_string()) qv::throwWrongKind(j, "a string");
    const std::string& text = j.get_ref<const std::string&>();
    s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
};

template <typename T>
struct adl_serializer<std::optional<T>> {
  static void to_json(ordered_json& j, const std::optional<T>& v) {
    if (v)
      j = *v;
    else
      j = nullptr;
  }
  static void from_json(const ordered_json& j, std::optional<T>& v) {
    if (j.is_null())
      v.reset();
    else
      v = qv::jsonRead<T>(j);
  }
};

template <typename T>
struct adl_serializer<QList<T>> {
  static void to_json(ordered_json& j, const QList<T>& list) {
    j = ordered_json::array();
    j.get_ref<ordered_json::array_t&>().reserve(size_t(list.size()));
    for (const T& item : list) j.push_back(item);
  }
  static void from_json(const ordered_json& j, QList<T>& list) {
    if (!j.is_array()) qv::throwWrongKind(j, "an array");
    QList<T> out;
    out.reserve(qsizetype(j.size()));
    for (const auto& item : j) out.append(qv::jsonRead<T>(item));
    list = std::move(out);
  }
};

template <typename T>
struct adl_serializer<QSet<T>> {
  static void to_json(ordered_json& j, const QSet<T>& set) {
    j = ordered_json::array();
    for (const T& item : set) j.push_back(item);
  }
  static void from_json(const ordered_json& j, QSet<T>& set) {
    if (!j.is_array()) qv::throwWrongKind(j, "an array");
    QSet<T> out;
    out.reserve(qsizetype(j.size()));
    for (const auto& item : j) out.insert(qv::jsonRead<T>(item));
    set = std::move(out);
  }
};

template <typename V>
struct adl_serializer<QMap<QString, V>> {
  static void to_json(ordered_json& j, const QMap<QString, V>& map) {
    j = ordered_json::object();
    j.get_ref<ordered_json::object_t&>().reserve(size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it)
      qv::appendJsonMember(j, it.key().toStdString(), ordered_json(it.value()));
  }
  static void from_json(const ordered_json& j, QMap<QString, V>& map) {
    if (!j.is_object()) qv::throwWrongKind(j, "an object");
    QMap<QString, V> out;
    for (const auto& [key, value] : j.items())
      out.insert(QString::fromStdString(key), qv::jsonRead<V>(value));
    map = std::move(out);
  }
};

template <typename V>
struct adl_serializer<OrderedMap<V>> {
  static void to_json(ordered_json& j, const OrderedMap<V>& map) {
    j = ordered_json::object();
    j.get_ref<ordered_json::object_t&>().reserve(size_t(map.size()));
    for (const auto& [key, value] : map)
      qv::appendJsonMember(j, key.toStdString(), ordered_json(value));
  }
  static void from_json(const ordered_json& j, OrderedMap<V>& map) {
    if (!j.is_object()) qv::throwWrongKind(j, "an object");
    OrderedMap<V> out;
    out.reserve(qsizetype(j.size()));
    for (const auto& [key, value] : j.items())
      out.insert(QString::fromStdString(key), qv::jsonRead<V>(value));
    map = std::move(out);
  }
};

}  // namespace nlohmann

// Arrays and objects nested deeper than this are not read: copying, printing and comparing a
// value recurse once per level, so a deeper document from outside could exhaust the stack.
inline constexpr size_t kJsonMaxDepth = 256;

// Parses JSON text; nullopt when the text is not JSON or nests deeper than kJsonMaxDepth.
std::optional<Json> parseJson(std::string_view text);
// Compact JSON text as UTF-8.
QByteArray jsonBytes(const Json& json);
