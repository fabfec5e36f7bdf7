#pragma once

#include <QString>
#include <optional>

#include "pages/account/subscription_card_values.h"
#include "panel/subscribe_info.h"

// Where the subscription card's button leads.
struct SubscriptionStep {
  enum Kind { none, plans, renewal };
  Kind kind = none;
  qint64 planId = 0;
};

// No plan: the plans page. An expiry warning or traffic nearly used up: the plan's renewal.
// Otherwise the renewal only for a plan that expires in 6 days or more.
SubscriptionStep subscriptionStepOf(const std::optional<SubscribeInfo>& info,
                                    const SubscriptionCardValues& values);
