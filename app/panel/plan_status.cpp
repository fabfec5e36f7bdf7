#include "panel/plan_status.h"

#include "panel/panel_text.h"

PlanStatus PlanStatus::of(const SubscribeInfo& info, qint64 nowSeconds) {
  const bool expired = isExpired(info, nowSeconds);
  if (info.plan.id != 0 && !expired) return {true, std::nullopt};
  if (expired)
    return {false, panelText("planExpired", QStringLiteral("Your subscription package has expired, "
                                                           "please renew after use"))};
  return {false,
          panelText("noPlan", QStringLiteral("You currently do not have a valid subscription "
                                             "package, please purchase after use"))};
}
