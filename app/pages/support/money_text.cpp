/*
 * Formats cents using integers.
 */
#include "pages/support/money_text.h"

QString moneyText(const QString& symbol, qint64 cents) {
  const QString sign = cents < 0 ? QStringLiteral("-") : QString();
  // Adding one before negating avoids overflow at the smallest qint64; -5 becomes 5, giving
  // "-¥0.05".
  const quint64 magnitude = cents < 0 ? quint64(-(cents + 1)) + 1 : quint64(cents);
  return sign + symbol + QString::number(magnitude / 100) + QLatin1Char('.') +
         QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
