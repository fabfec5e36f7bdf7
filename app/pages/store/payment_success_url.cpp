/*
 * Guesses from the address alone that a payment went through, by looking for any of a few markers
 * in it.
 */
#include "pages/store/payment_success_url.h"

#include <QStringList>

bool isPaymentSuccessUrl(const QString& url) {
  // Markers must be lower case: "trade_status=TRADE_SUCCESS" matches only after lowering.
  static const QStringList markers = {
      QStringLiteral("/pay/success"),      QStringLiteral("/payment/success"),
      QStringLiteral("/order/success"),    QStringLiteral("success=1"),
      QStringLiteral("status=success"),    QStringLiteral("trade_status=trade_success"),
      QStringLiteral("resultcode=success")};
  if (url.isEmpty()) return false;
  const QString lower = url.toLower();
  for (const QString& marker : markers)
    if (lower.contains(marker)) return true;
  return false;
}
