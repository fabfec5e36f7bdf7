#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "model/overwrite_type.h"
#include "model/subscription_info.h"
#include "profiles/sql_value.h"

// A partial row of profiles for an insert or an update: an absent field is not written; a
// nullable field may be present with no value, which writes NULL.
struct ProfilesCompanion {
  std::optional<qint64> id;
  std::optional<QString> label;
  std::optional<std::optional<QString>> currentGroupName;
  std::optional<QString> url;
  std::optional<std::optional<QDateTime>> lastUpdateDate;
  std::optional<OverwriteType> overwriteType;
  std::optional<std::optional<qint64>> scriptId;
  std::optional<qint64> autoUpdateDurationMillis;
  std::optional<std::optional<SubscriptionInfo>> subscriptionInfo;
  std::optional<bool> autoUpdate;
  std::optional<QMap<QString, QString>> selectedMap;
  std::optional<QSet<QString>> unfoldSet;
  std::optional<std::optional<qint64>> order;

  // The present fields in their stored forms, in column order.
  ColumnValues columns() const;
};
