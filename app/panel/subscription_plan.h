#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// The plan of a subscription, short form; prices in cents.
struct SubscriptionPlan {
  qint64 id = 0;
  QString name;
  std::optional<qint64> monthPrice;
  QUORVANE_RECORD(SubscriptionPlan, id, name, (monthPrice, "month_price"))
  friend void to_json(Json& j, const SubscriptionPlan& plan) { qv::recordToJson(j, plan); }
  friend void from_json(const Json& j, SubscriptionPlan& plan);

  // Id 0 and the localised "Unknown plan" name, for a subscription without a plan.
  static SubscriptionPlan unknown();
};
