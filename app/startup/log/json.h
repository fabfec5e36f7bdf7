// JSON as the app reads and writes it: insertion-ordered objects, exact 64-bit integers,
// and the Qt value types the records hold.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

namespace nlohmann {

// Reading anything but a JSON string throws a type_error from get_ref; numbers are not converted
// to text.
template <>
struct adl_serializer<QString> {
  static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
  static void from_json(const ordered_json& j, QString& s) {
    s = QString::fromStdString(j.get_ref<const std::string&>());
  }
};

// An empty optional is written as null, not left out, and null reads back as empty. A value of the
// wrong type still throws, from the serializer of T.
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
      v = j.get<T>();
  }
};

template <typename T>
struct adl_serializer<QList<T>> {
  static void to_json(ordered_json& j, const QList<T>& list) {
    // Set first so that an empty list is written as [] and not as null.
    j = ordered_json::array();
    for (const T& item : list) j.push_back(item);
  }
  static void from_json(const ordered_json& j, QList<T>& list) {
    // Without this check null would read as an empty list and a single number as a list of one,
    // since the library can iterate over both.
    if (!j.is_array()) throw ordered_json::type_error::create(302, "expected an array", &j);
    // Filled aside and moved in at the end, so an item that throws leaves the caller's list as it
    // was.
    QList<T> out;
    out.reserve(qsizetype(j.size()));
    for (const auto& item : j) out.append(item.template get<T>());
    list = std::move(out);
  }
};

// QSet has no fixed order, so equal sets may be written with their items in different orders.
// Reading merges duplicates: [1, 1, 2] gives two items.
template <typename T>
struct adl_serializer<QSet<T>> {
  static void to_json(ordered_json& j, const QSet<T>& set) {
    j = ordered_json::array();
    for (const T& item : set) j.push_back(item);
  }
  static void from_json(const ordered_json& j, QSet<T>& set) {
    if (!j.is_array()) throw ordered_json::type_error::create(302, "expected an array", &j);
    QSet<T> out;
    for (const auto& item : j) out.insert(item.template get<T>());
    set = std::move(out);
  }
};

template <typename V>
struct adl_serializer<QMap<QString, V>> {
  static void to_json(ordered_json& j, const QMap<QString, V>& map) {
    j = ordered_json::object();
    // QMap iterates in key order, so the object is written sorted by key, whatever order it was
    // read in.
    for (auto it = map.cbegin(); it != map.cend(); ++it) j[it.key().toStdString()] = it.value();
  }
  static void from_json(const ordered_json& j, QMap<QString, V>& map) {
    // An array is refused here because items() would otherwise hand out its indexes as keys.
    if (!j.is_object()) throw ordered_json::type_error::create(302, "expected an object", &j);
    QMap<QString, V> out;
    for (const auto& [key, value] : j.items())
      out.insert(QString::fromStdString(key), value.template get<V>());
    map = std::move(out);
  }
};

}  // namespace nlohmann

// Parses JSON text; nullopt when the text is not JSON.
std::optional<Json> parseJson(std::string_view text);
// Compact JSON text as UTF-8.
QByteArray jsonBytes(const Json& json);
