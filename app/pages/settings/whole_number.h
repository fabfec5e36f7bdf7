#pragma once

#include <QString>
#include <optional>

// A text read as a whole number: decimal digits with an optional sign, blanks around them
// allowed. `value` is none when the number does not fit an int.
struct WholeNumber {
  std::optional<int> value;

  static std::optional<WholeNumber> parse(const QString& text);
};
