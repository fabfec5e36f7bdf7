#pragma once

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <variant>

#include "base/json.h"

// A number that is whole or real as it was given. Whole and real compare numerically (2 equals
// 2.0) and print as given: 1024, 1.5.
class Number {
 public:
  Number() : value_(qint64(0)) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) Number(I whole) : value_(qint64(whole)) {}
  Number(double real) : value_(real) {}

  bool isWhole() const { return std::holds_alternative<qint64>(value_); }
  double toReal() const;

  friend bool operator==(const Number& a, const Number& b);
  friend size_t qHash(const Number& n, size_t seed = 0) { return n.hash(seed); }
  QString textForm() const;

  friend void to_json(Json& j, const Number& n);
  // Any JSON number; other kinds throw.
  friend void from_json(const Json& j, Number& n);

 private:
  size_t hash(size_t seed) const;

  std::variant<qint64, double> value_;
};
