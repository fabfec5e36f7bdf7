// Records: plain structs whose one field list (QUORVANE_RECORD) drives value equality, the hash,
// the text form "Name(field: value, ...)" and, where the record opts in, the JSON form.
//
//   struct Traffic {
//     qint64 up = 0;
//     qint64 down = 0;
//     QUORVANE_RECORD(Traffic, up, down)
//     QUORVANE_RECORD_JSON(Traffic)
//   };
//
// A field is written as its name, as (name, "json-key") when its JSON key differs, or as
// (name, "json-key", Codec) when it is read or written by other rules: qv::Required (the key must
// be present), qv::Guarded (a value of the right kind that fails to read gives the default),
// qv::Secret (never written to JSON, masked in the text form) or a codec of the record's own.
// Copy-with-changes is a copy with fields assigned; Qt containers share unchanged data.
// Generic records add QUORVANE_RECORD_TYPE_ARGUMENTS(T...) so that the text form and the hash
// name their type arguments.
#pragma once

#include <QDebug>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <bit>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "base/enum_table.h"
#include "base/for_each.h"
#include "base/json.h"
#include "base/ordered_map.h"

template <typename Owner, typename Member, typename Codec>
struct RecordField {
  using codec = Codec;
  std::string_view name;
  std::string_view jsonKey;
  Member Owner::*member;
};

template <typename T>
concept Record = requires {
  T::recordFields();
  T::recordName;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsSet : std::false_type {};
template <typename T>
struct IsSet<QSet<T>> : std::true_type {};

namespace qv {

// Open values (any JSON-like value): deep equality and hash, objects compared without regard to
// key order and numbers by value (2 equals 2.0); the text form prints texts without quotes.
bool jsonEqual(const Json& a, const Json& b);
size_t jsonHash(const Json& value);
void appendJsonText(QString& out, const Json& value);

// ---- names ----

// The name of a type as the compiler spells it, for the type arguments of generic records.
template <typename T>
constexpr std::string_view typeName() {
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;
  constexpr size_t start = pretty.find("T = ") + 4;
  constexpr size_t end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
}

template <typename... T>
QString typeNames() {
  QString out;
  ((out += (out.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(typeName<T>())), ...);
  return out;
}

// The class name, with its type arguments for a generic record: "VM2<bool, QString>".
template <Record T>
const QString& recordDisplayName() {
  static const QString name = [] {
    QString out = QLatin1String(T::recordName.data(), qsizetype(T::recordName.size()));
    if constexpr (requires { T::recordTypeArguments(); })
      out += u'<' + T::recordTypeArguments() + u'>';
    return out;
  }();
  return name;
}

// ---- equality: deep, in declaration order ----

template <typename T>
bool valueEqual(const T& a, const T& b);

inline bool realEqual(double a, double b) {
  return a == b || std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

template <typename T>
bool listEqual(const QList<T>& a, const QList<T>& b) {
  if (a.size() != b.size()) return false;
  if (a.constData() == b.constData()) return true;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!valueEqual(a[i], b[i])) return false;
  return true;
}

template <typename T>
bool valueEqual(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return realEqual(a, b);
  } else if constexpr (std::is_same_v<T, Json>) {
    return jsonEqual(a, b);
  } else if constexpr (IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || valueEqual(*a, *b);
  } else if constexpr (Record<T>) {
    if (&a == &b) return true;
    return std::apply(
        [&](const auto&... field) {
          return (valueEqual(a.*(field.member), b.*(field.member)) && ...);
        },
        T::recordFields());
  } else if constexpr (requires { listEqual(a, b); }) {
    return listEqual(a, b);
  } else {
    return a == b;
  }
}

template <Record T>
bool recordEqual(const T& a, const T& b) {
  return valueEqual(a, b);
}

// ---- hash: consistent with equality; maps and sets independent of order ----

inline size_t hashCombine(size_t seed, size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <typename T>
size_t hashValue(const T& v);

template <typename T>
size_t hashValue(const T& v) {
  if constexpr (std::is_floating_point_v<T>) {
    return v == 0 ? 0 : qHash(v);
  } else if constexpr (std::is_same_v<T, Json>) {
    return jsonHash(v);
  } else if constexpr (std::is_enum_v<T>) {
    return qHash(std::underlying_type_t<T>(v));
  } else if constexpr (IsOptional<T>::value) {
    return v ? hashCombine(1, hashValue(*v)) : 0;
  } else if constexpr (Record<T>) {
    return qHash(v, size_t(0));
  } else if constexpr (requires { v.keyValueBegin(); }) {
    size_t sum = 0;
    for (auto it = v.keyValueBegin(); it != v.keyValueEnd(); ++it)
      sum += hashCombine(hashValue(it->first), hashValue(it->second));
    return sum;
  } else if constexpr (requires {
                         typename T::value_type;
                         v.cbegin();
                       } &&
                       !std::is_same_v<T, QString>) {
    if constexpr (IsSet<T>::value) {
      size_t sum = 0;
      for (const auto& item : v) sum += hashValue(item);
      return sum;
    } else {
      size_t seed = 7;
      for (const auto& item : v) seed = hashCombine(seed, hashValue(item));
      return seed;
    }
  } else if constexpr (requires { std::hash<T>{}(v); }) {
    return std::hash<T>{}(v);
  } else {
    return qHash(v);
  }
}

// The hash of the fields in declaration order, seeded with the class name.
template <Record T>
size_t recordFieldsHash(const T& r) {
  size_t seed = qHash(recordDisplayName<T>());
  std::apply(
      [&](const auto&... field) {
        (void(seed = hashCombine(seed, hashValue(r.*(field.member)))), ...);
      },
      T::recordFields());
  return seed;
}

template <Record T>
size_t recordHash(const T& r, size_t seed) {
  return hashCombine(seed, recordFieldsHash(r));
}

// ---- text form ----

void appendReal(QString& out, double value);

template <typename T>
void appendText(QString& out, const T& v);

template <typename Codec, typename M>
void appendFieldText(QString& out, const M& member) {
  if constexpr (requires { Codec::appendText(out, member); })
    Codec::appendText(out, member);
  else
    appendText(out, member);
}

template <typename T>
void appendText(QString& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? QLatin1String("true") : QLatin1String("false");
  } else if constexpr (std::is_floating_point_v<T>) {
    appendReal(out, v);
  } else if constexpr (std::is_integral_v<T>) {
    out += QString::number(v);
  } else if constexpr (TabledEnum<T>) {
    out += QLatin1String(EnumTraits<T>::name.data(), qsizetype(EnumTraits<T>::name.size()));
    out += u'.';
    const std::string_view member = enumMemberName(v);
    out += QLatin1String(member.data(), qsizetype(member.size()));
  } else if constexpr (std::is_same_v<T, QString>) {
    out += v;
  } else if constexpr (std::is_same_v<T, Json>) {
    appendJsonText(out, v);
  } else if constexpr (IsOptional<T>::value) {
    if (v)
      appendText(out, *v);
    else
      out += QLatin1String("null");
  } else if constexpr (requires { v.textForm(); }) {
    out += v.textForm();
  } else if constexpr (Record<T>) {
    out += recordDisplayName<T>();
    out += u'(';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((out += first ? QString() : QStringLiteral(", "), first = false,
            out += QLatin1String(field.name.data(), qsizetype(field.name.size())),
            out += QLatin1String(": "),
            appendFieldText<typename std::decay_t<decltype(field)>::codec>(out, v.*(field.member))),
           ...);
        },
        T::recordFields());
    out += u')';
  } else if constexpr (requires { v.keyValueBegin(); }) {
    out += u'{';
    for (auto it = v.keyValueBegin(); it != v.keyValueEnd(); ++it) {
      if (it != v.keyValueBegin()) out += QLatin1String(", ");
      appendText(out, it->first);
      out += QLatin1String(": ");
      appendText(out, it->second);
    }
    out += u'}';
  } else if constexpr (IsSet<T>::value) {
    out += u'{';
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += QLatin1String(", ");
      first = false;
      appendText(out, item);
    }
    out += u'}';
  } else if constexpr (requires {
                         v.cbegin();
                         v.size();
                       }) {
    out += u'[';
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += QLatin1String(", ");
      first = false;
      appendText(out, item);
    }
    out += u']';
  } else if constexpr (requires { v.get(); }) {
    if (v)
      appendText(out, *v);
    else
      out += QLatin1String("null");
  } else if constexpr (requires(QDebug debug) { debug << v; }) {
    // Platform values (points in time, colours, sizes, locales) print in their own debug form.
    QDebug(&out).nospace().noquote() << v;
  } else {
    static_assert(sizeof(T) == 0, "no text form for this field type");
  }
}

// ---- JSON: a missing key or null keeps the field's default; a wrong kind throws ----

template <typename T>
struct IsJsonArrayType : std::false_type {};
template <typename T>
struct IsJsonArrayType<QList<T>> : std::true_type {};
template <typename T>
struct IsJsonArrayType<QSet<T>> : std::true_type {};

enum class JsonKind { any, boolean, number, integer, string, array, object };
bool jsonHasKind(const Json& value, JsonKind kind);
std::string_view jsonKindText(JsonKind kind);

// The kind of JSON value that a field of type M is read from.
template <typename M>
constexpr JsonKind jsonKindOf() {
  if constexpr (IsOptional<M>::value) {
    return jsonKindOf<typename M::value_type>();
  } else if constexpr (std::is_same_v<M, bool>) {
    return JsonKind::boolean;
  } else if constexpr (std::is_arithmetic_v<M>) {
    return JsonKind::number;
  } else if constexpr (NumericWireEnum<M>) {
    return JsonKind::integer;
  } else if constexpr (std::is_enum_v<M> || std::is_same_v<M, QString>) {
    return JsonKind::string;
  } else if constexpr (IsJsonArrayType<M>::value) {
    return JsonKind::array;
  } else if constexpr (Record<M> || requires(const M& m) { m.keyValueBegin(); }) {
    return JsonKind::object;
  } else {
    return JsonKind::any;
  }
}

// Field codecs. read() gets a value that is neither missing nor null; write() adds the member.
struct Plain {
  static constexpr bool required = false;
  template <typename M>
  static void read(const Json& value, M& member) {
    member = jsonRead<M>(value);
  }
  template <typename M>
  static void write(Json& object, std::string_view key, const M& member) {
    appendJsonMember(object, std::string(key), Json(member));
  }
};

// The key must be present and not null.
template <typename Inner = Plain>
struct Required : Inner {
  static constexpr bool required = true;
};

// When the value has the right kind but fails to read (a bad value anywhere inside it), the field
// keeps its default and the rest of the record reads as usual. A value of the wrong kind still
// fails the record.
template <typename Inner = Plain>
struct Guarded : Inner {
  template <typename M>
  static void read(const Json& value, M& member) {
    constexpr JsonKind kind = jsonKindOf<M>();
    if (!jsonHasKind(value, kind)) throwWrongKind(value, jsonKindText(kind));
    try {
      M read = member;
      Inner::read(value, read);
      member = std::move(read);
    } catch (const Json::exception&) {
      // The member keeps its default.
    }
  }
};

// A secret: read when a document holds it, never written, and masked in the text form.
struct Secret : Plain {
  static constexpr std::string_view mask = "******";
  template <typename M>
  static void write(Json&, std::string_view, const M&) {}
  template <typename M>
  static void appendText(QString& out, const M&) {
    out += QLatin1String(mask.data(), qsizetype(mask.size()));
  }
};

template <typename Codec, typename M>
void readJsonField(const Json& object, std::string_view key, M& member) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if constexpr (Codec::required)
      throw Json::out_of_range::create(403, "missing required key \"" + std::string(key) + '"',
                                       &object);
    return;
  }
  Codec::read(*it, member);
}

template <Record T>
void recordToJson(Json& j, const T& r) {
  j = Json::object();
  std::apply(
      [&](const auto&... field) {
        j.get_ref<Json::object_t&>().reserve(sizeof...(field));
        (std::decay_t<decltype(field)>::codec::write(j, field.jsonKey, r.*(field.member)), ...);
      },
      T::recordFields());
}

// Reads into a fresh record, so every field not in the object has its default and a failed read
// leaves the target unchanged.
template <Record T>
void recordFromJson(const Json& j, T& r) {
  if (!j.is_object()) throwWrongKind(j, "an object");
  T read;
  std::apply(
      [&](const auto&... field) {
        (readJsonField<typename std::decay_t<decltype(field)>::codec>(j, field.jsonKey,
                                                                      read.*(field.member)),
         ...);
      },
      T::recordFields());
  r = std::move(read);
}

}  // namespace qv

template <typename T>
QString textForm(const T& value) {
  QString out;
  qv::appendText(out, value);
  return out;
}

#define QV_IS_PAREN(x) QV_IS_PAREN_CHECK(QV_IS_PAREN_PROBE x)
#define QV_IS_PAREN_PROBE(...) ~, 1,
#define QV_IS_PAREN_CHECK(...) QV_IS_PAREN_SECOND(__VA_ARGS__, 0, )
#define QV_IS_PAREN_SECOND(a, b, ...) b
#define QV_ARG_FIRST(a, ...) a
#define QV_ARG_SECOND(a, b, ...) b
#define QV_ARG_THIRD(a, b, c, ...) c
#define QV_ARG_CODEC(...) QV_ARG_THIRD(__VA_ARGS__, qv::Plain, qv::Plain)
#define QV_FIELD_NAME(x) QV_CAT(QV_FIELD_NAME_, QV_IS_PAREN(x))(x)
#define QV_FIELD_NAME_0(x) x
#define QV_FIELD_NAME_1(x) QV_ARG_FIRST x
#define QV_FIELD_KEY(x) QV_CAT(QV_FIELD_KEY_, QV_IS_PAREN(x))(x)
#define QV_FIELD_KEY_0(x) #x
#define QV_FIELD_KEY_1(x) QV_ARG_SECOND x
#define QV_FIELD_CODEC(x) QV_CAT(QV_FIELD_CODEC_, QV_IS_PAREN(x))(x)
#define QV_FIELD_CODEC_0(x) qv::Plain
#define QV_FIELD_CODEC_1(x) QV_ARG_CODEC x
#define QV_STRINGIFY(x) QV_STRINGIFY_(x)
#define QV_STRINGIFY_(x) #x
#define QV_RECORD_FIELD(Type, x)                                             \
  RecordField<Type, decltype(Type::QV_FIELD_NAME(x)), QV_FIELD_CODEC(x)> {   \
    QV_STRINGIFY(QV_FIELD_NAME(x)), QV_FIELD_KEY(x), &Type::QV_FIELD_NAME(x) \
  }

// The field list with equality; the record defines its own qHash.
#define QUORVANE_RECORD_OWN_HASH(Type, ...)                                        \
  static constexpr std::string_view recordName = #Type;                            \
  static constexpr auto recordFields() {                                           \
    return std::make_tuple(QV_FOR_EACH_COMMA(QV_RECORD_FIELD, Type, __VA_ARGS__)); \
  }                                                                                \
  friend bool operator==(const Type& a, const Type& b) { return qv::recordEqual(a, b); }

#define QUORVANE_RECORD(Type, ...)            \
  QUORVANE_RECORD_OWN_HASH(Type, __VA_ARGS__) \
  friend size_t qHash(const Type& r, size_t seed = 0) { return qv::recordHash(r, seed); }

#define QUORVANE_RECORD_TYPE_ARGUMENTS(...) \
  static QString recordTypeArguments() { return qv::typeNames<__VA_ARGS__>(); }

#define QUORVANE_RECORD_JSON(Type)                                        \
  friend void to_json(Json& j, const Type& r) { qv::recordToJson(j, r); } \
  friend void from_json(const Json& j, Type& r) { qv::recordFromJson(j, r); }
