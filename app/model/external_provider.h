/*
 * Describes one provider as the core reports it in JSON, with separate codecs for the subscription
 * details and the update time.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "model/iso_date_time_codec.h"
#include "model/private/core_subscription_info_codec.h"
#include "model/subscription_info.h"
#include "base/record.h"

// A proxy or rule provider of the core.
struct ExternalProvider {
  QString name;
  QString type;
  // May be absent from the JSON, as may subscriptionInfo; the members marked Required may not.
  std::optional<QString> path;
  // The zero serves objects built in code, since JSON must supply a count.
  qint64 count = 0;
  std::optional<SubscriptionInfo> subscriptionInfo;
  QString vehicleType;
  QDateTime updateAt;

  QUORVANE_RECORD(ExternalProvider, (name, "name", qv::Required<>), (type, "type", qv::Required<>),
                  path, (count, "count", qv::Required<>),
                  (subscriptionInfo, "subscription-info", CoreSubscriptionInfoCodec),
                  (vehicleType, "vehicle-type", qv::Required<>),
                  (updateAt, "update-at", qv::Required<IsoDateTimeCodec>))
  QUORVANE_RECORD_JSON(ExternalProvider)
};
