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
// A field is written as its name, or as (name, "json-key") when its JSON key differs.
// Copy-with-changes is a copy with fields assigned; Qt containers share unchanged data.
#pragma once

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

#include "startup/log/enum_table.h"
#include "startup/log/for_each.h"
#include "startup/log/json.h"

// One entry of a record's field list. The member pointer is not tied to an instance, so the same
// entry reads a field of any Owner for comparing, hashing and printing, and writes it when JSON is
// read.
template <typename Owner, typename Member>
struct RecordField {
  std::string_view name;
  std::string_view jsonKey;
  Member Owner::*member;
};

// Met by having the two static members that QUORVANE_RECORD adds, so a record needs no base class.
template <typename T>
concept Record = requires { T::recordFields(); T::recordName; };

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

namespace qv {

// ---- equality: deep, in declaration order ----

template <typename T>
bool valueEqual(const T& a, const T& b);

// The bit comparison lets a NaN equal a NaN with the same bits, so a record holding one still
// equals its copy. The plain comparison is needed too, since 0.0 and -0.0 are equal but differ in
// their bits.
inline bool realEqual(double a, double b) {
  return a == b || std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

template <typename T>
bool listEqual(const QList<T>& a, const QList<T>& b) {
  if (a.size() != b.size()) return false;
  // Copies of a QList share their data until one is changed, so an unchanged copy is recognised
  // without visiting its elements.
  if (a.constData() == b.constData()) return true;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!valueEqual(a[i], b[i])) return false;
  return true;
}

template <typename T>
bool valueEqual(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return realEqual(a, b);
  } else if constexpr (IsOptional<T>::value) {
    // Two empty optionals are equal; past this line both are empty or both are filled, so the
    // dereference below only happens on filled ones.
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || valueEqual(*a, *b);
  } else if constexpr (Record<T>) {
    if (&a == &b) return true;
    return std::apply(
        [&](const auto&... field) {
          // The fold stops at the first field that differs.
          return (valueEqual(a.*(field.member), b.*(field.member)) && ...);
        },
        T::recordFields());
  } else if constexpr (requires { listEqual(a, b); }) {
    // Lists avoid their own == so that their elements follow the rules here, for instance for NaN.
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
    // 0.0 and -0.0 compare equal, so they must share one hash.
    return v == 0 ? 0 : qHash(v);
  } else if constexpr (std::is_enum_v<T>) {
    return qHash(std::underlying_type_t<T>(v));
  } else if constexpr (IsOptional<T>::value) {
    // A filled optional is combined with 1 to keep it apart from an empty one: without that, an
    // optional holding 0.0 would hash to 0, just as an empty one does.
    return v ? hashCombine(1, hashValue(*v)) : 0;
  } else if constexpr (Record<T>) {
    // Starting from the type's name gives records of different types different starting seeds even
    // when their fields hold the same values.
    size_t seed = qHash(QByteArrayView(T::recordName.data(), qsizetype(T::recordName.size())));
    std::apply(
        [&](const auto&... field) {
          (void(seed = hashCombine(seed, hashValue(v.*(field.member)))), ...);
        },
        T::recordFields());
    return seed;
  } else if constexpr (requires { v.keyValueBegin(); }) {
    // Adding the pair hashes makes iteration order irrelevant, which matters because two equal
    // QHash objects may iterate differently. Key and value are combined within each pair first, so
    // it still counts which value belongs to which key.
    size_t sum = 0;
    for (auto it = v.keyValueBegin(); it != v.keyValueEnd(); ++it)
      sum += hashCombine(hashValue(it->first), hashValue(it->second));
    return sum;
  } else if constexpr (requires { typename T::value_type; v.cbegin(); } && !std::is_same_v<T, QString>) {
    if constexpr (requires { v.unite(v); }) {
      size_t sum = 0;
      for (const auto& item : v) sum += hashValue(item);
      return sum;
    } else {
      // Here each step feeds the previous seed into the next, so the order of the items counts. An
      // empty sequence hashes to 7.
      size_t seed = 7;
      for (const auto& item : v) seed = hashCombine(seed, hashValue(item));
      return seed;
    }
  } else if constexpr (requires { std::hash<T>{}(v); }) {
    // QString arrives here, having been kept out of the container branch above. A shared_ptr
    // hashes by address, in line with its ==, which also compares addresses.
    return std::hash<T>{}(v);
  } else {
    return qHash(v);
  }
}

template <Record T>
size_t recordHash(const T& r, size_t seed) {
  return hashCombine(seed, hashValue(r));
}

// ---- text form ----

void appendReal(QString& out, double value);

template <typename T>
void appendText(QString& out, const T& v);

template <typename T>
void appendText(QString& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    // bool is an integral type too, so it has to be tested before the integers or it would print
    // as 1 or 0.
    out += v ? QLatin1String("true") : QLatin1String("false");
  } else if constexpr (std::is_floating_point_v<T>) {
    // A float is widened to double first, so 0.1f prints as 0.10000000149011612.
    appendReal(out, v);
  } else if constexpr (std::is_integral_v<T>) {
    out += QString::number(v);
  } else if constexpr (TabledEnum<T>) {
    out += QLatin1String(EnumTraits<T>::name.data(), qsizetype(EnumTraits<T>::name.size()));
    out += u'.';
    const std::string_view member = enumMemberName(v);
    out += QLatin1String(member.data(), qsizetype(member.size()));
  } else if constexpr (std::is_same_v<T, QString>) {
    // Strings go in bare, without quotes or escapes, so the text is for reading and cannot be
    // reliably parsed back. The test comes before the container branches because QString also has
    // cbegin() and size().
    out += v;
  } else if constexpr (IsOptional<T>::value) {
    if (v)
      appendText(out, *v);
    else
      out += QLatin1String("null");
  } else if constexpr (requires { v.textForm(); }) {
    // Tested before Record, so a record with its own textForm() member replaces the generated
    // form.
    out += v.textForm();
  } else if constexpr (Record<T>) {
    out += QLatin1String(T::recordName.data(), qsizetype(T::recordName.size()));
    out += u'(';
    // Fields appear under their C++ names, not their JSON keys: a Traffic with up 1 and down 2
    // gives "Traffic(up: 1, down: 2)".
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((out += first ? QString() : QStringLiteral(", "), first = false,
            out += QLatin1String(field.name.data(), qsizetype(field.name.size())),
            out += QLatin1String(": "), appendText(out, v.*(field.member))),
           ...);
        },
        T::recordFields());
    out += u')';
  } else if constexpr (requires { v.keyValueBegin(); }) {
    out += u'{';
    // Pairs follow the container's iteration order, so equal QHash objects may print differently.
    for (auto it = v.keyValueBegin(); it != v.keyValueEnd(); ++it) {
      if (it != v.keyValueBegin()) out += QLatin1String(", ");
      appendText(out, it->first);
      out += QLatin1String(": ");
      appendText(out, it->second);
    }
    out += u'}';
  } else if constexpr (requires { v.unite(v); }) {
    out += u'{';
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += QLatin1String(", ");
      first = false;
      appendText(out, item);
    }
    out += u'}';
  } else if constexpr (requires { v.cbegin(); v.size(); }) {
    out += u'[';
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += QLatin1String(", ");
      first = false;
      appendText(out, item);
    }
    out += u']';
  } else if constexpr (requires { v.get(); }) {
    // Smart pointers print what they point to, although equality and hash go by address.
    if (v)
      appendText(out, *v);
    else
      out += QLatin1String("null");
  } else {
    // The condition depends on T, so it fails only when this branch is instantiated for an
    // unsupported type.
    static_assert(sizeof(T) == 0, "no text form for this field type");
  }
}

// ---- JSON: a missing key or null keeps the field's default; a wrong kind throws ----

template <Record T>
void recordToJson(Json& j, const T& r) {
  // Whatever j held before is dropped. Each field is then converted by its own type's JSON
  // support, so a nested record needs QUORVANE_RECORD_JSON as well.
  j = Json::object();
  std::apply([&](const auto&... field) { ((j[std::string(field.jsonKey)] = r.*(field.member)), ...); },
             T::recordFields());
}

template <typename M>
void readJsonField(const Json& j, std::string_view key, M& member) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  it->get_to(member);
}

// Fields are assigned straight into r in declaration order, so when a later field throws, the
// earlier ones have already changed. Keys that match no field are ignored.
template <Record T>
void recordFromJson(const Json& j, T& r) {
  // Looking up a key in an array or a number finds nothing, so without this test such input would
  // pass as a record full of defaults.
  if (!j.is_object()) throw Json::type_error::create(302, "expected an object", &j);
  std::apply([&](const auto&... field) { (readJsonField(j, field.jsonKey, r.*(field.member)), ...); },
             T::recordFields());
}

}  // namespace qv

template <typename T>
QString textForm(const T& value) {
  QString out;
  qv::appendText(out, value);
  return out;
}

// Gives 1 for a parenthesised argument and 0 for a plain one. With (up, "u") the probe is called
// and yields "~, 1,", so the second item is 1; with up the probe's name stays uncalled as the
// first item and the appended 0 comes second.
#define QV_IS_PAREN(x) QV_IS_PAREN_CHECK(QV_IS_PAREN_PROBE x)
#define QV_IS_PAREN_PROBE(...) ~, 1,
#define QV_IS_PAREN_CHECK(...) QV_IS_PAREN_SECOND(__VA_ARGS__, 0, )
#define QV_IS_PAREN_SECOND(a, b, ...) b
#define QV_PAIR_FIRST(a, b) a
#define QV_PAIR_SECOND(a, b) b
// The 0 or 1 is glued onto the macro name to pick the variant: both up and (up, "u") give the name
// up.
#define QV_FIELD_NAME(x) QV_CAT(QV_FIELD_NAME_, QV_IS_PAREN(x))(x)
#define QV_FIELD_NAME_0(x) x
#define QV_FIELD_NAME_1(x) QV_PAIR_FIRST x
// A plain field uses its own name as the key, so up gives "up"; a pair such as (up, "u") gives "u"
// as written.
#define QV_FIELD_KEY(x) QV_CAT(QV_FIELD_KEY_, QV_IS_PAREN(x))(x)
#define QV_FIELD_KEY_0(x) #x
#define QV_FIELD_KEY_1(x) QV_PAIR_SECOND x
// The extra step expands the argument before it is quoted; a direct # would give the text
// "QV_FIELD_NAME(up)" instead of "up".
#define QV_STRINGIFY(x) QV_STRINGIFY_(x)
#define QV_STRINGIFY_(x) #x
// For Traffic and up this builds RecordField<Traffic, qint64>{"up", "up", &Traffic::up}.
#define QV_RECORD_FIELD(Type, x) \
  RecordField<Type, decltype(Type::QV_FIELD_NAME(x))>{QV_STRINGIFY(QV_FIELD_NAME(x)), QV_FIELD_KEY(x), &Type::QV_FIELD_NAME(x)}

// A field left out of the list is ignored by equality, hash, text and JSON alike, so a new member
// has to be added here too. The friend functions are found through their argument type, which lets
// records serve as QHash keys and QSet items.
#define QUORVANE_RECORD(Type, ...)                                                          \
  static constexpr std::string_view recordName = #Type;                                   \
  static constexpr auto recordFields() {                                                  \
    return std::make_tuple(QV_FOR_EACH_COMMA(QV_RECORD_FIELD, Type, __VA_ARGS__));        \
  }                                                                                       \
  friend bool operator==(const Type& a, const Type& b) { return qv::recordEqual(a, b); } \
  friend size_t qHash(const Type& r, size_t seed = 0) { return qv::recordHash(r, seed); }

// These are the names the JSON library looks up by argument type, so the record also converts
// inside lists and other records.
#define QUORVANE_RECORD_JSON(Type)                                                     \
  friend void to_json(Json& j, const Type& r) { qv::recordToJson(j, r); }            \
  friend void from_json(const Json& j, Type& r) { qv::recordFromJson(j, r); }
