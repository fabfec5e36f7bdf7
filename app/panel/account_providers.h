#pragma once

#include <optional>

#include "state/provider_container.h"
#include "state/providers.h"
#include "panel/plan_status.h"
#include "panel/subscribe_info.h"
#include "panel/user_info.h"

// The signed-in account as every page sees it; none until loaded or restored.
extern const StateProvider<std::optional<UserInfo>> userInfoProvider;
extern const StateProvider<std::optional<SubscribeInfo>> subscribeInfoProvider;
// Not valid and without message at first.
extern const StateProvider<PlanStatus> planStatusProvider;
// Flipped after every successful sign-in, and to ask for the account data again; only the
// change counts, not the value.
extern const StateProvider<bool> loginSignalProvider;
extern const StateProvider<bool> accountRefreshSignalProvider;

// Sets planStatusProvider from the subscription (valid with a plan and no expiry passed).
void applyPlanValidity(ProviderContainer& container, const SubscribeInfo& info);
