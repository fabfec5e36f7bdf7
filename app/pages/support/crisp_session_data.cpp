/*
 * Turns a subscription into the texts shown beside the chat; without one, the result holds only
 * the platform and the app version.
 */
#include "pages/support/crisp_session_data.h"

#include "l10n/message_catalogue.h"
#include "model/traffic_show.h"

Json crispSessionData(const std::optional<SubscribeInfo>& subscription, const QString& appVersion) {
  Json data{{"platform", "macOS"}, {"app_version", appVersion}};
  if (!subscription) return data;
  const qint64 used = subscription->u + subscription->d;
  const qint64 limit = subscription->transferEnable;
  // A zero limit would mean dividing by zero, so it counts as 0.00%. Otherwise 25 used of 200
  // gives 12.50%.
  const double percentage = limit == 0 ? 0.0 : static_cast<double>(used) / limit * 100;
  data["plan_name"] = subscription->plan.name;
  data["plan_id"] = QString::number(subscription->plan.id);
  data["expired_at"] = crispExpiryText(subscription->expiredAt);
  data["transfer_enable"] = formatGigabytes(limit);
  data["used_traffic"] = formatGigabytes(used);
  data["remaining_traffic"] = formatGigabytes(limit - used);
  data["usage_percentage"] = QString::number(percentage, 'f', 2) + QLatin1Char('%');
  // Without a reset day the key is left out rather than sent as an empty text.
  if (subscription->resetDay) data["reset_day"] = QString::number(*subscription->resetDay);
  return data;
}

QString crispExpiryText(const std::optional<qint64>& expiredAt) {
  if (!expiredAt) return appMessages().noExpired();
  // The stored value is in seconds; the local zone decides which calendar day is shown.
  return QDateTime::fromSecsSinceEpoch(*expiredAt)
      .toLocalTime()
      .toString(QStringLiteral("yyyy-MM-dd"));
}
