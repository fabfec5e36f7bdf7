/*
 * Computes prices and their texts in whole cents; discounts in percent go through
 * roundedQuotient(), coupon values through formatAmount().
 */
#include "pages/store/store_amounts.h"

#include <QLatin1Char>

qint64 roundedQuotient(qint64 numerator, qint64 denominator) {
  const qint64 quotient = numerator / denominator;
  const qint64 remainder = numerator % denominator;
  // Division truncates toward zero, so the remainder has the numerator's sign. For -250 / 100 the
  // quotient is -2 and the remainder -50; doubled it reaches 100, which gives -3.
  if (2 * (remainder < 0 ? -remainder : remainder) >= denominator)
    return quotient + (numerator < 0 ? -1 : 1);
  return quotient;
}

QString formatAmount(qint64 cents, const QString& symbol) {
  const bool negative = cents < 0;
  // Unsigned, so the most negative amount has a magnitude too.
  const quint64 magnitude = negative ? 0 - quint64(cents) : quint64(cents);
  // The cents are padded to two digits: 1205 becomes "12.05".
  return symbol + (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
         QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

qint64 discountedPrice(qint64 price, const std::optional<Coupon>& coupon) {
  if (!coupon) return price;
  qint64 result = price;
  if (coupon->type == 1)
    result = price - coupon->value;
  else if (coupon->type == 2)
    result = roundedQuotient(price * (100 - coupon->value), 100);
  else
    return price;
  // A coupon worth more than the price ends at 0: 300 off 200 is -100 before this.
  return result < 0 ? 0 : result;
}

QString couponLabel(const Coupon& coupon, const QString& symbol) {
  if (coupon.type == 1) return QStringLiteral("-") + formatAmount(coupon.value, symbol);
  if (coupon.type != 2) return QString();
  // Tenths of the price that remain: (100 - value) / 10 written with at most one decimal.
  const qint64 tenths = 100 - coupon.value;
  // A value of 15 leaves 85 tenths, written "8.5"; 20 leaves 80, written "8" without a decimal.
  const qint64 magnitude = tenths < 0 ? -tenths : tenths;
  QString text = (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10);
  if (magnitude % 10 != 0) text += QLatin1Char('.') + QString::number(magnitude % 10);
  return text + QStringLiteral("折");
}
