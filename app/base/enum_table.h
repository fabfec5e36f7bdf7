// Enums with their member names (for the text form) and wire names (for JSON), one table each.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string_view>

#include "base/for_each.h"
#include "base/json.h"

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
concept TabledEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::entries;
};

template <TabledEnum E>
constexpr std::string_view enumMemberName(E value) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.value == value) return entry.member;
  return {};
}

// Lookups in a wire table: the enum's own (EnumTraits<E>::entries) or a second table of names.
template <typename E, size_t N>
constexpr std::string_view wireNameIn(const std::array<EnumEntry<E>, N>& table, E value) {
  for (const auto& entry : table)
    if (entry.value == value) return entry.wire;
  return {};
}

template <typename E, size_t N>
constexpr std::optional<E> fromWireIn(const std::array<EnumEntry<E>, N>& table,
                                      std::string_view wire) {
  for (const auto& entry : table)
    if (entry.wire == wire) return entry.value;
  return std::nullopt;
}

template <TabledEnum E>
constexpr std::string_view enumWireName(E value) {
  return wireNameIn(EnumTraits<E>::entries, value);
}

template <TabledEnum E>
QString enumToWire(E value) {
  const std::string_view wire = enumWireName(value);
  return QString::fromUtf8(wire.data(), qsizetype(wire.size()));
}

template <TabledEnum E>
constexpr std::optional<E> enumFromWire(std::string_view wire) {
  return fromWireIn(EnumTraits<E>::entries, wire);
}

template <TabledEnum E>
std::optional<E> enumFromWire(const QString& wire) {
  const QByteArray utf8 = wire.toUtf8();
  return enumFromWire<E>(std::string_view(utf8.constData(), size_t(utf8.size())));
}

template <TabledEnum E>
constexpr std::optional<E> enumFromMemberName(std::string_view member) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.member == member) return entry.value;
  return std::nullopt;
}

namespace qv {

// An enum whose traits set numericWire travels as the JSON integer of its underlying value.
template <typename E>
concept NumericWireEnum = TabledEnum<E> && requires {
  requires EnumTraits<E>::numericWire;
};

// The reading error for a wire value outside a table: names the value and the supported ones.
template <typename E, size_t N>
[[noreturn]] void throwUnknownWireValue(const Json& j, const std::array<EnumEntry<E>, N>& table) {
  std::string supported;
  for (const auto& entry : table) {
    if (!supported.empty()) supported += ", ";
    if constexpr (NumericWireEnum<E>)
      supported += std::to_string(static_cast<long long>(entry.value));
    else
      supported += '"' + std::string(entry.wire) + '"';
  }
  throw Json::other_error::create(501,
                                  "unsupported " + std::string(EnumTraits<E>::name) + " value " +
                                      jsonExcerpt(j) + " (supported: " + supported + ")",
                                  &j);
}

}  // namespace qv

namespace nlohmann {
template <TabledEnum E>
struct adl_serializer<E> {
  static void to_json(ordered_json& j, E value) {
    if constexpr (qv::NumericWireEnum<E>)
      j = static_cast<std::int64_t>(value);
    else
      j = std::string(enumWireName(value));
  }
  static void from_json(const ordered_json& j, E& value) {
    if constexpr (qv::NumericWireEnum<E>) {
      if (!j.is_number_integer()) qv::throwWrongKind(j, "an integer");
      for (const auto& entry : EnumTraits<E>::entries)
        if (j == static_cast<std::int64_t>(entry.value)) {
          value = entry.value;
          return;
        }
    } else {
      if (!j.is_string()) qv::throwWrongKind(j, "a string");
      if (const auto parsed = enumFromWire<E>(std::string_view(j.get_ref<const std::string&>()))) {
        value = *parsed;
        return;
      }
    }
    qv::throwUnknownWireValue(j, EnumTraits<E>::entries);
  }
};
}  // namespace nlohmann

#define QV_ENUM_ENTRY(E, m) \
  EnumEntry<E> { E::m, #m, #m }

// QUORVANE_ENUM(Name, a, b, c): an enum class whose wire names are its member names.
#define QUORVANE_ENUM(Name, ...)                                                              \
  enum class Name { __VA_ARGS__ };                                                            \
  template <>                                                                                 \
  struct EnumTraits<Name> {                                                                   \
    static constexpr std::string_view name = #Name;                                           \
    static constexpr std::array entries{QV_FOR_EACH_COMMA(QV_ENUM_ENTRY, Name, __VA_ARGS__)}; \
  };
