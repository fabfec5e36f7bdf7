/*
 * Decodes a subscription from JSON and compares its expiry with a given second or the clock.
 */
#include "panel/subscribe_info.h"

#include <QDateTime>

#include "panel/private/panel_json.h"

void from_json(const Json& j, SubscribeInfo& info) {
  using namespace panel_json;
  // Filled separately, so an exception leaves the target unchanged and absent fields get defaults,
  // not old values.
  SubscribeInfo read;
  read.expiredAt = readOptionalInt(j, "expired_at");
  read.u = readInt(j, "u", 0);
  read.d = readInt(j, "d", 0);
  read.transferEnable = readInt(j, "transfer_enable", 0);
  // Any other kind keeps the unknown plan.
  if (const Json* plan = present(j, "plan"); plan && plan->is_object())
    read.plan = plan->get<SubscriptionPlan>();
  read.subscribeUrl = readOptionalText(j, "subscribe_url");
  read.resetDay = readOptionalInt(j, "reset_day");
  read.deviceLimit = readOptionalInt(j, "device_limit");
  read.aliveIp = readOptionalInt(j, "alive_ip");
  info = std::move(read);
}

bool isExpired(const SubscribeInfo& info, qint64 nowSeconds) {
  // An expiry of 100 is not expired at 100 but is at 101.
  return info.expiredAt && *info.expiredAt < nowSeconds;
}

bool isExpired(const SubscribeInfo& info) {
  return isExpired(info, QDateTime::currentSecsSinceEpoch());
}
