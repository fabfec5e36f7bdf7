/*
 * Chooses the subscription button's target by checks in order, the first match winning.
 */
#include "pages/account/subscription_action.h"

namespace {

constexpr int kRenewableDaysLeft = 6;

}  // namespace

SubscriptionStep subscriptionStepOf(const std::optional<SubscribeInfo>& info,
                                    const SubscriptionCardValues& values) {
  const qint64 planId = info ? info->plan.id : 0;
  // A missing subscription and plan id 0 are treated alike, so info is set below this line.
  if (planId == 0) return {SubscriptionStep::plans, 0};
  if (values.expiryWarning || values.nearlyUsedUp) return {SubscriptionStep::renewal, planId};
  // Without a warning, 6 days left gives renewal and 5 gives none.
  if (info->expiredAt && values.daysLeft >= kRenewableDaysLeft)
    return {SubscriptionStep::renewal, planId};
  return {};
}
