#pragma once

#include "model/traffic_show.h"

#include <QDateTime>
#include <QString>
#include <optional>

#include "panel/subscribe_info.h"

// How full the traffic is, which decides the usage colour.
enum class UsageLevel { normal, high, critical };

// What the subscription card's button offers.
enum class SubscriptionAction { none, buyPlan, renew, buyResetPackage };

// Everything the subscription card shows that follows from the subscription and the clock.
struct SubscriptionCardValues {
  qint64 used = 0;
  qint64 total = 0;
  double ratio = 0;
  UsageLevel usage = UsageLevel::normal;
  bool hasPlan = false;
  qint64 daysLeft = 0;
  bool expiringSoon = false;
  bool expiryWarning = false;
  bool nearlyUsedUp = false;
  bool showsResetRow = false;
  SubscriptionAction action = SubscriptionAction::none;
  QString actionLabel;

  static SubscriptionCardValues of(const std::optional<SubscribeInfo>& info, const QDateTime& now);

  // The whole percent nearest to the ratio, halves up.
  int percent() const;
  // The percentage sits over the bar's filled part in white.
  bool percentOnBar() const { return ratio > 0.85; }
};

QString maskEmail(const QString& email);
QString formatSubscriptionExpiry(std::optional<qint64> expiredAt, const QDateTime& now);
