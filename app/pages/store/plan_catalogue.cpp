/*
 * Answers the plan list's questions from a plan's own fields. Kind and headline price both walk
 * periodKeys(), so that order decides which price is shown.
 */
#include "pages/store/plan_catalogue.h"

#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"

bool isPeriodicPlan(const Plan& plan) {
  // The test is for a price being present, so a price of 0 counts.
  for (const QString& key : periodKeys())
    if (isPeriodicKey(key) && plan.price(key)) return true;
  return false;
}

bool isOneTimePlan(const Plan& plan) {
  // A plan with both a periodic and a one-time price counts as periodic, so the two filters never
  // overlap. One without prices appears only under all.
  return (plan.onetimePrice || plan.resetPrice) && !isPeriodicPlan(plan);
}

QList<Plan> plansUnder(const QList<Plan>& plans, PlanFilter filter) {
  if (filter == PlanFilter::all) return plans;
  QList<Plan> chosen;
  for (const Plan& plan : plans)
    if (filter == PlanFilter::periodic ? isPeriodicPlan(plan) : isOneTimePlan(plan))
      chosen.append(plan);
  return chosen;
}

std::optional<PlanDisplayPrice> planDisplayPrice(const Plan& plan) {
  for (const QString& key : periodKeys())
    if (const auto price = plan.price(key)) return PlanDisplayPrice{*price, planPeriodLabel(key)};
  return std::nullopt;
}

QString planTrafficText(const Plan& plan) {
  if (plan.transferEnable.value_or(0) == 0) return appMessages().unlimited();
  return QString::number(*plan.transferEnable) + QStringLiteral(" GB");
}

int planColumnCount(int width) {
  if (width > 960) return 3;
  return width > 600 ? 2 : 1;
}
