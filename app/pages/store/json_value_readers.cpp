/*
 * Reads loosely typed JSON values as integers, flags and texts. The lenient and the strict integer
 * readers share one number conversion, so truncation and range limits are the same for both; they
 * differ in what a misfit does: a lenient reader gives none or 0, a strict one throws. member()
 * comes first in a strict read and folds missing and null into one case.
 */
#include "pages/store/json_value_readers.h"

#include <cmath>
#include <limits>

#include "pages/store/record_read_error.h"

namespace json_value {
namespace {

// Integer kinds never pass through a double, which could not hold all of them above 2^53.
std::optional<qint64> exactNumber(const Json& value) {
  // is_number_integer() is true for unsigned values too, so those are excluded here and go through
  // the range check below.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<qint64>();
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<quint64>();
    if (unsignedValue > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(unsignedValue);
  }
  if (value.is_number_float()) {
    // Truncation drops the fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
    const double truncated = std::trunc(value.get<double>());
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 ||
        truncated < -9223372036854775808.0)
      return std::nullopt;
    return qint64(truncated);
  }
  return std::nullopt;
}

// The whole trimmed text must be a decimal integer: " 42 " gives 42, while "4.5" or a blank text
// gives none.
std::optional<qint64> parsedText(const Json& value) {
  bool ok = false;
  const qint64 parsed = value.get<QString>().trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// flagsCount is the one difference between the jsonTo and the coerce readers: with it true reads
// as 1 and false as 0, without it a boolean is not an integer.
std::optional<qint64> readInt(const Json* value, bool flagsCount) {
  if (!value) return std::nullopt;
  if (value->is_boolean())
    return flagsCount ? std::optional<qint64>(value->get<bool>() ? 1 : 0) : std::nullopt;
  if (value->is_number()) return exactNumber(*value);
  if (value->is_string()) return parsedText(*value);
  return std::nullopt;
}

}  // namespace

// The result points into the object, so it is valid only while that object lives and is not
// changed.
const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

qint64 jsonToInt(const Json* value) { return readInt(value, true).value_or(0); }

std::optional<qint64> jsonToIntOrNull(const Json* value) { return readInt(value, true); }

// A fraction is truncated before the test, so 0.5 is false and 1.5 is true. Texts are false
// whatever they say, "true" and "1" included.
bool jsonToBool(const Json* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) {
    if (value->is_number_float()) return std::trunc(value->get<double>()) != 0;
    return !(value->is_number_unsigned() ? value->get<quint64>() == 0 : value->get<qint64>() == 0);
  }
  return false;
}

qint64 coerceInt(const Json* value) { return readInt(value, false).value_or(0); }

std::optional<qint64> coerceIntOrNull(const Json* value) { return readInt(value, false); }

std::optional<QString> coerceStringOrNull(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<QString>();
  // Other kinds become their JSON text: 12 gives "12" and true gives "true".
  return QString::fromStdString(value->dump());
}

std::optional<qint64> numberOrAbsent(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  // Stricter than the lenient readers: "5" and true throw here, while 1.9 is a number and gives 1.
  if (!value->is_number()) throw RecordReadError(std::string("\"") + key + "\" is not a number");
  const auto number = exactNumber(*value);
  if (!number) throw RecordReadError(std::string("\"") + key + "\" is out of range");
  return number;
}

std::optional<QString> textOrAbsent(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw RecordReadError(std::string("\"") + key + "\" is not a text");
  return value->get<QString>();
}

}  // namespace json_value
