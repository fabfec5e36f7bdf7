/*
 * Turns typed currency text into whole cents with integer arithmetic only.
 */
#include "pages/support/commission_amount.h"

#include <QRegularExpression>

std::optional<qint64> parseTransferCents(const QString& text) {
  // Twelve whole digits times 100 stay well inside qint64.
  static const QRegularExpression amount(QStringLiteral("^(\\d{1,12})(?:\\.(\\d{0,2}))?$"));
  const QRegularExpressionMatch match = amount.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  // Padding on the right makes "12.5" mean 50 cents, giving 1250; "12." gives 1200.
  const QString fraction = match.captured(2).leftJustified(2, QLatin1Char('0'));
  const qint64 cents = match.captured(1).toLongLong() * 100 + fraction.toLongLong();
  if (cents <= 0) return std::nullopt;
  return cents;
}
