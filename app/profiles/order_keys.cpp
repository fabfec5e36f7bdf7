/*
 * Computes a text that sorts between two neighbouring keys, so that an item can be placed without
 * changing the keys around it. orderKeyBetween validates its bounds, prefers a neighbouring
 * integer part because that keeps keys short, and otherwise lets midpointFraction find a fraction.
 * The functions keep no state.
 */
#include "profiles/order_keys.h"

#include <stdexcept>

namespace {

constexpr int kBase = 62;

[[noreturn]] void fail(const QString& message) {
  throw std::invalid_argument(message.toStdString());
}

int digitValue(QChar digit) { return int(QLatin1String(OrderKeys::kDigits).indexOf(digit)); }

QChar digitOf(int value) { return QLatin1Char(OrderKeys::kDigits[value]); }

void validateIntegerPart(const QString& integerPart) {
  if (integerPart.isEmpty() || OrderKeys::integerPartLength(integerPart[0]) != integerPart.size())
    fail(QStringLiteral("Invalid integer part of order key: ") + integerPart);
}

[[noreturn]] void failNotGreater(const QString& a, const QString& b) {
  fail(QStringLiteral("Second order key must be greater than the first: %1, %2").arg(a, b));
}

}  // namespace

// The length includes the head: "a" gives 97 - 95 = 2 and "z" 27, while "Z" gives 92 - 90 = 2 and
// "A" 27. Longer parts thus sort higher among lowercase heads and lower among uppercase ones,
// which keeps plain text comparison in numeric order.
int OrderKeys::integerPartLength(QChar head) {
  const char16_t code = head.unicode();
  if (code >= u'a' && code <= u'z') return code - 95;
  if (code >= u'A' && code <= u'Z') return 92 - code;
  fail(QStringLiteral("Invalid order key head: ") + head);
}

QString OrderKeys::orderKeyIntegerPart(const QString& key) {
  if (key.isEmpty()) fail(QStringLiteral("Invalid order key: "));
  const int length = integerPartLength(key[0]);
  if (length > key.size()) fail(QStringLiteral("Invalid order key: ") + key);
  return key.left(length);
}

void OrderKeys::validateOrderKey(const QString& key) {
  // No key could be placed below the bare smallest integer part, so it is not accepted as a key.
  if (key == QLatin1String(kSmallestIntegerPart)) fail(QStringLiteral("Invalid order key: ") + key);
  const QString fraction = key.mid(orderKeyIntegerPart(key).size());
  // No key fits between "a1V" and "a1V0", so a trailing zero would break the promise of a key
  // between any two.
  if (fraction.endsWith(u'0')) fail(QStringLiteral("Invalid order key: ") + key);
}

std::optional<QString> OrderKeys::incrementIntegerPart(const QString& integerPart) {
  validateIntegerPart(integerPart);
  const QChar head = integerPart[0];
  QString digits = integerPart.mid(1);
  bool carry = true;
  for (qsizetype i = digits.size() - 1; carry && i >= 0; --i) {
    const int value = digitValue(digits[i]);
    if (value == kBase - 1) {
      digits[i] = u'0';
    } else {
      digits[i] = digitOf(value + 1);
      carry = false;
    }
  }
  if (!carry) return head + digits;
  if (head == u'Z') return QStringLiteral("a0");
  if (head == u'z') return std::nullopt;
  // Every digit overflowed, so the head moves on and the length follows it: "az" becomes "b00",
  // but "Yzz" becomes "Z0".
  const QChar next(head.unicode() + 1);
  if (next > u'a')
    digits += u'0';
  else
    digits.chop(1);
  return next + digits;
}

std::optional<QString> OrderKeys::decrementIntegerPart(const QString& integerPart) {
  validateIntegerPart(integerPart);
  const QChar head = integerPart[0];
  QString digits = integerPart.mid(1);
  bool borrow = true;
  for (qsizetype i = digits.size() - 1; borrow && i >= 0; --i) {
    const int value = digitValue(digits[i]);
    if (value == 0) {
      digits[i] = u'z';
    } else {
      digits[i] = digitOf(value - 1);
      borrow = false;
    }
  }
  if (!borrow) return head + digits;
  if (head == u'a') return QStringLiteral("Zz");
  if (head == u'A') return std::nullopt;
  // The reverse of the step in incrementIntegerPart: "Z0" becomes "Yzz", and "b00" becomes "az".
  const QChar previous(head.unicode() - 1);
  if (previous < u'Z')
    digits += u'z';
  else
    digits.chop(1);
  return previous + digits;
}

QString OrderKeys::midpointFraction(const QString& a, const std::optional<QString>& b) {
  if (b && !(a < *b)) failNotGreater(a, *b);
  if (a.endsWith(u'0') || (b && b->endsWith(u'0')))
    fail(QStringLiteral("Trailing zeros are not allowed: %1, %2")
             .arg(a, b ? *b : QStringLiteral("null")));
  if (b) {
    // The common prefix, with a padded by zeros beyond its end.
    qsizetype n = 0;
    while (n < b->size() && (n < a.size() ? a[n] : QChar(u'0')) == (*b)[n]) ++n;
    // The shared prefix is kept and the search goes on behind it: for "1" and "13" the prefix is
    // "1", the rest "" and "3" gives "2", and the result is "12".
    if (n > 0) return b->left(n) + midpointFraction(a.mid(std::min(n, a.size())), b->mid(n));
  }
  const int low = a.isEmpty() ? 0 : digitValue(a[0]);
  const int high = (!b || b->isEmpty()) ? kBase : digitValue((*b)[0]);
  // With no bounds, low is 0 and high is 62, which gives digit 31, "V".
  if (high - low > 1) return digitOf((low + high + 1) / 2);
  // The first digits are adjacent, but b goes on, so its first digit alone lies between: "1" and
  // "25" give "2".
  if (b && b->size() > 1) return b->left(1);
  // Otherwise the low digit is kept and the next place has no upper bound: "1" and "2" give "1V".
  return digitOf(low) + midpointFraction(a.isEmpty() ? QString() : a.mid(1), std::nullopt);
}

QString OrderKeys::orderKeyBetween(const std::optional<QString>& a,
                                   const std::optional<QString>& b) {
  if (a) validateOrderKey(*a);
  if (b) validateOrderKey(*b);
  if (a && b && !(*a < *b)) failNotGreater(*a, *b);
  if (!a && !b) return QStringLiteral("a0");
  if (!a) {
    const QString ib = orderKeyIntegerPart(*b);
    const QString fb = b->mid(ib.size());
    // Nothing lies below this integer part, so the key must come from the fraction; this also
    // ensures that the decrement below has a result.
    if (ib == QLatin1String(kSmallestIntegerPart)) return ib + midpointFraction(QString(), fb);
    // Dropping the fraction is already enough to get below b: "a1V" gives "a1", whereas a plain
    // "a1" goes on to "a0".
    if (ib < *b) return ib;
    return *decrementIntegerPart(ib);
  }
  const QString ia = orderKeyIntegerPart(*a);
  const QString fa = a->mid(ia.size());
  if (!b) {
    if (const auto next = incrementIntegerPart(ia)) return *next;
    // Past the largest integer part only the fraction can still grow.
    return ia + midpointFraction(fa, std::nullopt);
  }
  const QString ib = orderKeyIntegerPart(*b);
  if (ia == ib) return ia + midpointFraction(fa, b->mid(ib.size()));
  // ia sorts below ib here, so it is not the largest integer part and a next one exists. "a1" and
  // "a3" give "a2"; for "a1" and "a2" the next part is not below b, so the result is "a1V".
  const QString next = *incrementIntegerPart(ia);
  if (next < *b) return next;
  return ia + midpointFraction(fa, std::nullopt);
}
