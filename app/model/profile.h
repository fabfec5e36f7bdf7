#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>

#include "model/iso_date_time_codec.h"
#include "model/microseconds_codec.h"
#include "model/overwrite_type.h"
#include "model/subscription_info.h"
#include "startup/log/record.h"

using namespace std::chrono_literals;

// One subscription profile. Its core configuration is the file <id>.yaml of the profiles folder;
// a profile with an empty url came from a file.
struct Profile {
  qint64 id = 0;
  QString label;
  std::optional<QString> currentGroupName;
  QString url;
  std::optional<QDateTime> lastUpdateDate;
  std::chrono::microseconds autoUpdateDuration = 24h;
  std::optional<SubscriptionInfo> subscriptionInfo;
  bool autoUpdate = true;
  QMap<QString, QString> selectedMap;
  QSet<QString> unfoldSet;
  OverwriteType overwriteType = OverwriteType::standard;
  std::optional<qint64> scriptId;
  std::optional<qint64> order;

  QUORVANE_RECORD(Profile, id, label, currentGroupName, url,
                  (lastUpdateDate, "lastUpdateDate", IsoDateTimeCodec),
                  (autoUpdateDuration, "autoUpdateDuration", MicrosecondsCodec), subscriptionInfo,
                  autoUpdate, selectedMap, unfoldSet, overwriteType, scriptId, order)
  QUORVANE_RECORD_JSON(Profile)
};

// The profile with the id, or null when there is none (or no id).
const Profile* findProfileById(const QList<Profile>& profiles, std::optional<qint64> id);
