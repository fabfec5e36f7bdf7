#pragma once

#include <QString>
#include <optional>

// A transfer amount typed in currency units as exact cents: digits with at most two decimals,
// blanks around allowed; none for anything else (signs, exponents, NaN, infinity, more
// decimals, zero).
std::optional<qint64> parseTransferCents(const QString& text);
