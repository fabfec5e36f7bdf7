#pragma once

#include "model/traffic_show.h"

#include <QString>
#include <optional>

#include "panel/subscribe_info.h"

// How the subscription card's plan action button is drawn.
enum class PlanActionStyle { outlined, filledPrimary, filledError };
// The colour role of the usage bar and its texts.
enum class UsageTone { primary, warning, error };

// "Infinite" without an expiry, "Expired" once it has passed, else the local date 2025-03-07.
QString expiryText(const std::optional<qint64>& expiredAt, qint64 nowSeconds);

// Everything the subscription card's content shows for the subscription shown (or none).
struct DashboardSubscriptionSummary {
  qint64 used = 0;
  qint64 total = 0;
  double ratio = 0;
  qint64 daysLeft = 0;
  bool expiringSoon = false;
  bool expired = false;
  bool noPlan = true;
  bool nearlyUsedUp = false;
  std::optional<qint64> planId;

  QString expiry;
  bool expiryAlert = false;
  QString usage;
  QString percent;
  UsageTone tone = UsageTone::primary;
  std::optional<QString> resetLine;
  bool showAction = true;
  QString actionLabel;
  PlanActionStyle actionStyle = PlanActionStyle::filledPrimary;

  static DashboardSubscriptionSummary of(const std::optional<SubscribeInfo>& info,
                                         qint64 nowSeconds);
};
