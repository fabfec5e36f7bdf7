#pragma once

#include <optional>

#include "model/subscription_info.h"
#include "base/record.h"

// Reads the core's capitalised form of the subscription figures and writes the app's own.
struct CoreSubscriptionInfoCodec : qv::Plain {
  static void read(const Json& value, std::optional<SubscriptionInfo>& member) {
    member = SubscriptionInfo::fromCoreJson(value);
  }
};
