/*
 * Defines the account's shared state holders and derives the plan status from a subscription.
 */
#include "panel/account_providers.h"

#include <QDateTime>

const StateProvider<std::optional<UserInfo>> userInfoProvider(QString(), Keep::kept);
const StateProvider<std::optional<SubscribeInfo>> subscribeInfoProvider(QString(), Keep::kept);
const StateProvider<PlanStatus> planStatusProvider(QString(), Keep::kept);
const StateProvider<bool> loginSignalProvider(QString(), Keep::kept);
const StateProvider<bool> accountRefreshSignalProvider(QString(), Keep::kept);

void applyPlanValidity(ProviderContainer& container, const SubscribeInfo& info) {
  try {
    // The status is computed against the clock at this moment; an expiry reached later shows only
    // after another call. A failed computation keeps the previous status.
    container.notifier(planStatusProvider)
        .setState(PlanStatus::of(info, QDateTime::currentSecsSinceEpoch()));
  } catch (const std::exception&) {
    // A failure while setting the state is ignored.
  }
}
