#pragma once

#include <QString>
#include <optional>

// Fractional order keys: texts whose plain comparison gives their order, with a key between any
// two. A key is an integer part (a head letter that fixes its length, then digits) and a
// fraction of digits that never ends in "0". The digits are 0-9, A-Z, a-z. Every operation
// throws std::invalid_argument with a ready message instead of giving a wrong key.
class OrderKeys {
 public:
  static constexpr const char* kDigits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr const char* kSmallestIntegerPart = "A00000000000000000000000000";

  // A key above a (when given) and below b (when given).
  static QString orderKeyBetween(const std::optional<QString>& a, const std::optional<QString>& b);
  static void validateOrderKey(const QString& key);
  static QString orderKeyIntegerPart(const QString& key);
  static int integerPartLength(QChar head);
  // None after the largest integer part.
  static std::optional<QString> incrementIntegerPart(const QString& integerPart);
  // None before the smallest integer part.
  static std::optional<QString> decrementIntegerPart(const QString& integerPart);
  // A fraction between a and b; no b means no upper bound.
  static QString midpointFraction(const QString& a, const std::optional<QString>& b);
};
