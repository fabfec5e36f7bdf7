/*
 * Tests expiry before the missing plan, so an expired account without a plan reads as expired.
 */
#include "panel/plan_status.h"

#include "l10n/message_catalogue.h"

PlanStatus PlanStatus::of(const SubscribeInfo& info, qint64 nowSeconds) {
  const bool expired = isExpired(info, nowSeconds);
  if (info.plan.id != 0 && !expired) return {true, std::nullopt};
  if (expired) return {false, appMessages().planExpired()};
  return {false, appMessages().noPlan()};
}
