/*
 * Compares, hashes, prints and converts a number held as either a 64-bit integer or a double.
 */
#include "model/number.h"

#include <cmath>

#include "base/record.h"

double Number::toReal() const {
  return isWhole() ? double(std::get<qint64>(value_)) : std::get<double>(value_);
}

bool operator==(const Number& a, const Number& b) {
  // Doubles cannot tell all neighbours above 2^53 apart: through toReal, 9007199254740993 would
  // equal 9007199254740992.
  if (a.isWhole() && b.isWhole()) return std::get<qint64>(a.value_) == std::get<qint64>(b.value_);
  return a.toReal() == b.toReal();
}

size_t Number::hash(size_t seed) const {
  // A whole real hashes like the whole number it equals.
  const double real = toReal();
  // The bound keeps the cast within qint64, which ends near 9.22e18. 2.0 hashes as 2, while 1.5
  // hashes as a real.
  if (isWhole() || (std::trunc(real) == real && std::abs(real) < 9.2e18))
    return qHash(qint64(real), seed);
  return qHash(real, seed);
}

QString Number::textForm() const {
  if (isWhole()) return QString::number(std::get<qint64>(value_));
  QString out;
  qv::appendReal(out, std::get<double>(value_));
  return out;
}

void to_json(Json& j, const Number& n) {
  if (n.isWhole())
    j = std::get<qint64>(n.value_);
  else
    j = std::get<double>(n.value_);
}

void from_json(const Json& j, Number& n) {
  // The float test comes first because is_number holds for floats too.
  if (j.is_number_float())
    n = Number(j.get<double>());
  else if (j.is_number())
    n = Number(qv::readInteger<qint64>(j));
  else
    qv::throwWrongKind(j, "a number");
}
