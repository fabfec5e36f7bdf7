#pragma once

#include <QString>

// The symbol and the cents as a value with two decimals, exact: "¥3.00".
QString moneyText(const QString& symbol, qint64 cents);
