// Enums with their member names (for the text form) and wire names (for JSON), one table each.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string_view>

#include "startup/log/for_each.h"
#include "startup/log/json.h"

template <typename E>
struct EnumEntry {
  E value;
  std::string_view member;  // the name in the text form: LogLevel.info
  std::string_view wire;    // the name on the wire and in stored JSON
};

// Specialised by QUORVANE_ENUM, or by hand where wire names differ from member names:
//   template <> struct EnumTraits<E> { static constexpr std::string_view name = "E";
//                                      static constexpr std::array entries{EnumEntry<E>{...}}; };
template <typename E>
struct EnumTraits;

template <typename E>
concept TabledEnum = std::is_enum_v<E> && requires { EnumTraits<E>::entries; };

template <TabledEnum E>
constexpr std::string_view enumMemberName(E value) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.value == value) return entry.member;
  return {};
}

template <TabledEnum E>
constexpr std::string_view enumWireName(E value) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.value == value) return entry.wire;
  return {};
}

template <TabledEnum E>
QString enumToWire(E value) {
  const std::string_view wire = enumWireName(value);
  return QString::fromUtf8(wire.data(), qsizetype(wire.size()));
}

template <TabledEnum E>
constexpr std::optional<E> enumFromWire(std::string_view wire) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.wire == wire) return entry.value;
  return std::nullopt;
}

template <TabledEnum E>
std::optional<E> enumFromWire(const QString& wire) {
  return enumFromWire<E>(std::string_view(wire.toUtf8().constData()));
}

template <TabledEnum E>
constexpr std::optional<E> enumFromMemberName(std::string_view member) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.member == member) return entry.value;
  return std::nullopt;
}

namespace nlohmann {
template <TabledEnum E>
struct adl_serializer<E> {
  static void to_json(ordered_json& j, E value) { j = std::string(enumWireName(value)); }
  static void from_json(const ordered_json& j, E& value) {
    const auto parsed = enumFromWire<E>(std::string_view(j.get_ref<const std::string&>()));
    if (!parsed) throw ordered_json::other_error::create(501, "unknown enum value", &j);
    value = *parsed;
  }
};
}  // namespace nlohmann

#define QV_ENUM_ENTRY(E, m) EnumEntry<E>{E::m, #m, #m}

// QUORVANE_ENUM(Name, a, b, c): an enum class whose wire names are its member names.
#define QUORVANE_ENUM(Name, ...)                                                    \
  enum class Name { __VA_ARGS__ };                                                  \
  template <>                                                                       \
  struct EnumTraits<Name> {                                                         \
    static constexpr std::string_view name = #Name;                                 \
    static constexpr std::array entries{QV_FOR_EACH_COMMA(QV_ENUM_ENTRY, Name, __VA_ARGS__)}; \
  };
