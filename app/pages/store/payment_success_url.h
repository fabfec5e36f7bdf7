#pragma once

#include <QString>

// Whether a payment provider's address looks like its success page (plain substrings of the
// lower-cased address).
bool isPaymentSuccessUrl(const QString& url);
