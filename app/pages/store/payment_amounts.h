#pragma once

#include <QString>
#include <optional>

#include "pages/store/commerce_records.h"

// The order payment page's amounts, in integer cents like every store amount.

// "Not available" for none; otherwise the symbol and the magnitude with two decimals.
QString formatOrderAmount(std::optional<qint64> cents, const QString& symbol);
// The base plus the method's fixed fee and its percentage of the base (rounded half away from
// zero); unreadable fee texts count as 0.
qint64 amountWithFees(qint64 base, const std::optional<PaymentMethod>& method);
// "Handling amount:" and the method's fee parts joined by " + ", or "Not available".
QString handlingFeeText(const PaymentMethod& method, const QString& symbol);
// Whether the card needs an "Amount to pay" row besides the original price.
bool showsAmountToPay(qint64 originalAmount, qint64 amountDue,
                      const std::optional<OrderDetail>& detail);
