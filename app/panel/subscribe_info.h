#pragma once

#include <QString>
#include <optional>

#include "panel/subscription_plan.h"
#include "base/record.h"

// The user's subscription: expiry (seconds since the epoch, none: never), traffic in bytes.
struct SubscribeInfo {
  std::optional<qint64> expiredAt;
  qint64 u = 0;
  qint64 d = 0;
  qint64 transferEnable = 0;
  SubscriptionPlan plan = SubscriptionPlan::unknown();
  std::optional<QString> subscribeUrl;
  std::optional<qint64> resetDay;
  std::optional<qint64> deviceLimit;
  std::optional<qint64> aliveIp;
  QUORVANE_RECORD(SubscribeInfo, (expiredAt, "expired_at"), u, d,
                  (transferEnable, "transfer_enable"), plan, (subscribeUrl, "subscribe_url"),
                  (resetDay, "reset_day"), (deviceLimit, "device_limit"), (aliveIp, "alive_ip"))
  friend void to_json(Json& j, const SubscribeInfo& info) { qv::recordToJson(j, info); }
  friend void from_json(const Json& j, SubscribeInfo& info);
};

// Expired when the expiry lies before the given second; the expiry second itself is not expired.
bool isExpired(const SubscribeInfo& info, qint64 nowSeconds);
bool isExpired(const SubscribeInfo& info);
