#pragma once

#include <QString>
#include <optional>

#include "model/subscription_info.h"

// SubscriptionInfo from a "subscription-userinfo" response header such as
// "upload=10; download=20; total=100; expire=900". No header gives all zeros; a missing or
// non-integer value gives 0; empty parts are skipped. A part without "=" throws
// std::invalid_argument.
SubscriptionInfo parseSubscriptionUserinfo(const std::optional<QString>& header);
