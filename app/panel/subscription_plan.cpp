/*
 * Reads a plan from JSON, with 0 and an empty name as fallbacks, and builds the localised
 * placeholder plan.
 */
#include "panel/subscription_plan.h"

#include "l10n/message_catalogue.h"
#include "panel/private/panel_json.h"

void from_json(const Json& j, SubscriptionPlan& plan) {
  using namespace panel_json;
  plan = {readInt(j, "id", 0), readText(j, "name", QString()), readOptionalInt(j, "month_price")};
}

SubscriptionPlan SubscriptionPlan::unknown() {
  return {0, appMessages().unknownPlanName(), std::nullopt};
}
