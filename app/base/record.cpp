/*
 * Holds the parts of the record helpers that work on open Json values and reals: kind checks,
 * equality, hash and text form. Equality, hash and text each descend through arrays and objects by
 * calling themselves on the items. Equality and hash must change together, because values that
 * compare equal are expected to hash alike.
 */
#include "base/record.h"

namespace qv {

void appendReal(QString& out, double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, size_t(result.ptr - buffer));
  out += QLatin1String(text.data(), qsizetype(text.size()));
  // to_chars writes 2.0 as "2", which would read as an integer, so ".0" is added. "1e+20" already
  // shows it is a real, and infinities and NaN are left alone.
  if (std::isfinite(value) && text.find_first_of(".e") == std::string_view::npos)
    out += QLatin1String(".0");
}

bool jsonHasKind(const Json& value, JsonKind kind) {
  switch (kind) {
    case JsonKind::any:
      return true;
    case JsonKind::boolean:
      return value.is_boolean();
    case JsonKind::number:
      return value.is_number();
    case JsonKind::integer:
      return value.is_number_integer();
    case JsonKind::string:
      return value.is_string();
    case JsonKind::array:
      return value.is_array();
    case JsonKind::object:
      return value.is_object();
  }
  return false;
}

std::string_view jsonKindText(JsonKind kind) {
  switch (kind) {
    case JsonKind::any:
      return "a value";
    case JsonKind::boolean:
      return "true or false";
    case JsonKind::number:
      return "a number";
    case JsonKind::integer:
      return "an integer";
    case JsonKind::string:
      return "a string";
    case JsonKind::array:
      return "an array";
    case JsonKind::object:
      return "an object";
  }
  return {};
}

bool jsonEqual(const Json& a, const Json& b) {
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!jsonEqual(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // With equal sizes and unique keys, finding each key of `a` in `b` is enough; no second pass
    // is needed.
    for (const auto& [key, value] : a.items()) {
      const auto other = b.find(key);
      if (other == b.end() || !jsonEqual(value, *other)) return false;
    }
    return true;
  }
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() || b.is_number_float()) return a.get<double>() == b.get<double>();
    // One side is signed, the other unsigned. An unsigned value above the signed maximum turns
    // negative when read as int64, so 18446744073709551615 is not mistaken for -1.
    if (a.is_number_unsigned() != b.is_number_unsigned())
      return a.get<std::int64_t>() >= 0 && b.get<std::int64_t>() >= 0 &&
             a.get<std::uint64_t>() == b.get<std::uint64_t>();
    return a == b;
  }
  return a == b;
}

size_t jsonHash(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: {
      size_t seed = 7;
      // Folding into the seed makes the order of items count, as it does in jsonEqual.
      for (const auto& item : value) seed = hashCombine(seed, jsonHash(item));
      return seed;
    }
    case Json::value_t::object: {
      // A sum does not depend on the order of its terms, so objects that differ only in key order
      // hash alike.
      size_t sum = 11;
      for (const auto& [key, item] : value.items())
        sum +=
            hashCombine(qHash(QByteArrayView(key.data(), qsizetype(key.size()))), jsonHash(item));
      return sum;
    }
    case Json::value_t::number_float: {
      // A whole real hashes like the integer it equals.
      const double v = value.get<double>();
      // The range test keeps the cast to qint64 defined: it lets in -2^63 and shuts out 2^63 and
      // infinity. 2.0 thus hashes like 2, while 2.5 and NaN go to the plain hash of a double.
      if (v == std::trunc(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
        return qHash(qint64(v));
      return qHash(v);
    }
    case Json::value_t::number_integer:
      return qHash(value.get<qint64>());
    case Json::value_t::number_unsigned: {
      const auto v = value.get<quint64>();
      // Values that fit are hashed as signed, so an unsigned 5 and a signed 5 agree.
      return v <= quint64(std::numeric_limits<qint64>::max()) ? qHash(qint64(v)) : qHash(v);
    }
    default:
      return std::hash<Json>{}(value);
  }
}

void appendJsonText(QString& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      out += QLatin1String("null");
      return;
    case Json::value_t::string:
      // No quotes are added, so the string "1" and the number 1 print the same.
      out += QString::fromStdString(value.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float:
      appendReal(out, value.get<double>());
      return;
    case Json::value_t::array: {
      out += u'[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += QLatin1String(", ");
        first = false;
        appendJsonText(out, item);
      }
      out += u']';
      return;
    }
    case Json::value_t::object: {
      out += u'{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += QLatin1String(", ");
        first = false;
        out += QString::fromStdString(key) + QLatin1String(": ");
        appendJsonText(out, item);
      }
      out += u'}';
      return;
    }
    default:
      // Booleans and integers come here, where the JSON spelling is already the wanted text.
      out += QString::fromStdString(value.dump());
      return;
  }
}

}  // namespace qv
