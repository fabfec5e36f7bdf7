#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>

#include "model/duration_codec.h"
#include "model/iso_date_time_codec.h"
#include "model/overwrite_type.h"
#include "model/subscription_info.h"
#include "base/record.h"

// A stored profile: where its configuration comes from and the user's choices in it.
struct Profile {
  qint64 id = 0;
  QString label;
  std::optional<QString> currentGroupName;
  QString url;
  std::optional<QDateTime> lastUpdateDate;
  std::chrono::microseconds autoUpdateDuration{0};
  std::optional<SubscriptionInfo> subscriptionInfo;
  bool autoUpdate = false;
  QMap<QString, QString> selectedMap;
  QSet<QString> unfoldSet;
  OverwriteType overwriteType = OverwriteType::standard;
  std::optional<qint64> scriptId;
  std::optional<qint64> order;

  QUORVANE_RECORD_OWN_HASH(Profile, id, label, currentGroupName, url,
                           (lastUpdateDate, "lastUpdateDate", OptionalIsoDateTimeCodec),
                           (autoUpdateDuration, "autoUpdateDuration", DurationCodec),
                           subscriptionInfo, autoUpdate, selectedMap, unfoldSet, overwriteType,
                           scriptId, order)
  QUORVANE_RECORD_JSON(Profile)
  // Equal profiles have equal ids, labels and addresses.
  friend size_t qHash(const Profile& p, size_t seed = 0) {
    return qHashMulti(seed, p.id, p.label, p.url);
  }
};

// The first profile with the id; none for an absent id.
const Profile* findProfileById(const QList<Profile>& profiles, std::optional<qint64> id);
