#pragma once

#include <QList>
#include <QString>

#include "pages/store/commerce_records.h"

// The three filters of the plan list; the index is the filter's page.
enum class PlanFilter { all, periodic, onetime };

// A plan with at least one of the six periodic prices.
bool isPeriodicPlan(const Plan& plan);
// A plan with a one-time or reset price and no periodic price.
bool isOneTimePlan(const Plan& plan);
QList<Plan> plansUnder(const QList<Plan>& plans, PlanFilter filter);

// The headline price of a card: the first price in period order with its card label.
struct PlanDisplayPrice {
  qint64 price = 0;
  QString periodLabel;
};
std::optional<PlanDisplayPrice> planDisplayPrice(const Plan& plan);

// "100 GB", or "Unlimited" for no quota or 0.
QString planTrafficText(const Plan& plan);
// Columns of the plan list at an available width: 1 up to 600, 2 up to 960, else 3.
int planColumnCount(int width);
