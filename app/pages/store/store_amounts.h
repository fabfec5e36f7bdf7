#pragma once

#include <QString>
#include <optional>

#include "pages/store/commerce_records.h"

// Amount arithmetic and texts in integer cents: nothing here passes through floating point.

// numerator / denominator (denominator > 0) rounded to the nearest integer, halves away from zero.
qint64 roundedQuotient(qint64 numerator, qint64 denominator);
// The symbol, then the amount in units with exactly two decimals ("¥-1.50").
QString formatAmount(qint64 cents, const QString& symbol);
// The price after the coupon: type 1 takes the value off, type 2 the value in percent (rounded
// half away from zero); never below 0. Another type, or no coupon, leaves the price.
qint64 discountedPrice(qint64 price, const std::optional<Coupon>& coupon);
// "-¥5.00" for type 1, "8.5折" for type 2, empty for another type.
QString couponLabel(const Coupon& coupon, const QString& symbol);
