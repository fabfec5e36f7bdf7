/*
 * Works out and words the sums of the payment page in integer cents. Percentages come as text and
 * are read as exact fractions, so no floating point enters a sum; the one rounding happens when
 * the percentage fee is divided.
 */
#include "pages/store/payment_amounts.h"

#include <QRegularExpression>

#include "l10n/message_catalogue.h"
#include "pages/store/store_amounts.h"

namespace {

// A decimal text as an exact fraction: its digits without the point over a power of ten.
struct Decimal {
  qint64 numerator = 0;
  qint64 denominator = 1;
};

// Reads "2.5" as 25 over 10 and ".5" as 5 over 10, while an empty text or a lone point gives
// nullopt. At most nine digits before the point and four after it keep the numerator within 13
// digits, well inside a qint64.
std::optional<Decimal> parseDecimal(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d{0,9})(?:\\.(\\d{0,4}))?$"));
  const auto match = form.match(text);
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
    return std::nullopt;
  const QString fraction = match.captured(3);
  Decimal decimal;
  decimal.numerator = (match.captured(2) + fraction).toLongLong();
  for (int digit = 0; digit < fraction.size(); ++digit) decimal.denominator *= 10;
  if (match.captured(1) == QLatin1String("-")) decimal.numerator = -decimal.numerator;
  return decimal;
}

std::optional<qint64> parseInteger(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const qint64 value = text->toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool isShownFee(const std::optional<QString>& text) {
  return text && !text->isEmpty() && *text != QLatin1String("0");
}

}  // namespace

QString formatOrderAmount(std::optional<qint64> cents, const QString& symbol) {
  if (!cents) return appMessages().noAvailable();
  const QString text = formatAmount(*cents, symbol);
  // Cuts the symbol's length and one more character for the sign, then puts the symbol back, so
  // minus five reads as the symbol and 5.00. Callers such as showCard set their own sign in front.
  return *cents < 0 ? symbol + text.mid(symbol.size() + 1) : text;
}

qint64 amountWithFees(qint64 base, const std::optional<PaymentMethod>& method) {
  if (!method) return base;
  qint64 percentageFee = 0;
  // The percentage is taken of the base alone, without the fixed fee. For a base of 1000 and "2.5"
  // this is 1000 * 25 over 100 * 10, so 25; a fixed fee of "50" then makes 1075.
  if (method->handlingFeePercent)
    if (const auto percent = parseDecimal(*method->handlingFeePercent))
      percentageFee = roundedQuotient(base * percent->numerator, 100 * percent->denominator);
  return base + parseInteger(method->handlingFeeFixed).value_or(0) + percentageFee;
}

QString handlingFeeText(const PaymentMethod& method, const QString& symbol) {
  QStringList parts;
  if (isShownFee(method.handlingFeePercent))
    parts.append(*method.handlingFeePercent + QStringLiteral("%"));
  // The percentage is shown as the text it came in, but the fixed fee is parsed, being in cents:
  // "2.5" and "50" read as 2.5% + the symbol and 0.50.
  if (isShownFee(method.handlingFeeFixed))
    if (const auto fixed = parseInteger(method.handlingFeeFixed); fixed && *fixed > 0)
      parts.append(formatOrderAmount(*fixed, symbol));
  const AppMessages& m = appMessages();
  return m.handlingAmount() + QStringLiteral(":") +
         (parts.isEmpty() ? m.noAvailable() : parts.join(QStringLiteral(" + ")));
}

bool showsAmountToPay(qint64 originalAmount, qint64 amountDue,
                      const std::optional<OrderDetail>& detail) {
  if (originalAmount != amountDue) return true;
  // Tests whether the amounts are present, not their size, so one that is set to 0 counts here
  // although showCard gives it no row.
  return detail && (detail->surplusAmount || detail->discountAmount || detail->balanceAmount ||
                    detail->handlingAmount);
}
