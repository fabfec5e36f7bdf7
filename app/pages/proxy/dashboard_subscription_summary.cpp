/*
 * Derives the card's texts, flags and button from one subscription and a clock value passed in by
 * the caller. The order matters: usage and days left come first, the flags are built from them,
 * and the texts, tone and action are chosen from the flags.
 */
#include "pages/proxy/dashboard_subscription_summary.h"

#include <QDateTime>
#include <cmath>

#include "l10n/message_catalogue.h"

namespace {

constexpr qint64 kDay = 24 * 60 * 60;

}  // namespace

QString expiryText(const std::optional<qint64>& expiredAt, qint64 nowSeconds) {
  if (!expiredAt) return appMessages().noExpired();
  if (nowSeconds > *expiredAt) return appMessages().expired();
  return QDateTime::fromSecsSinceEpoch(*expiredAt).date().toString(QStringLiteral("yyyy-MM-dd"));
}

DashboardSubscriptionSummary DashboardSubscriptionSummary::of(
    const std::optional<SubscribeInfo>& info, qint64 nowSeconds) {
  DashboardSubscriptionSummary s;
  const std::optional<qint64> expiredAt = info ? info->expiredAt : std::nullopt;
  if (info) {
    s.used = info->u + info->d;
    s.total = info->transferEnable;
    s.planId = info->plan.id;
    s.noPlan = info->plan.id == 0;
  }
  // A total below 1 gives 0 instead of a division by zero, and use beyond the total is held at 1,
  // so the percentage stops at 100.
  s.ratio = s.total < 1 ? 0 : std::clamp(double(s.used) / double(s.total), 0.0, 1.0);
  // Integer division drops the part day: 5 days and 23 hours left gives 5, which still counts as
  // expiring soon.
  if (expiredAt) s.daysLeft = (*expiredAt - nowSeconds) / kDay;
  s.expiringSoon = expiredAt && s.daysLeft >= 0 && s.daysLeft <= 5;
  s.expired = expiredAt && s.daysLeft < 0;
  // Needs a plan whose expiry has not passed; 80 used of 100 is exactly enough.
  s.nearlyUsedUp = info && !s.noPlan && expiredAt && nowSeconds <= *expiredAt && s.total > 0 &&
                   double(s.used) / double(s.total) >= 0.8;

  s.expiry = expiryText(expiredAt, nowSeconds);
  // An expiry that has passed is an alert as much as one that is close.
  s.expiryAlert = !expiredAt || s.expiringSoon || s.expired;
  s.usage = formatGigabytes(s.used) + u'/' + formatGigabytes(s.total);
  s.percent = QString::number(std::lround(s.ratio * 100)) + u'%';
  // Both limits are exclusive: a ratio of exactly 0.9 is still a warning.
  s.tone = s.ratio > 0.9   ? UsageTone::error
           : s.ratio > 0.7 ? UsageTone::warning
                           : UsageTone::primary;
  // expiredAt can only be set when info is, so info may be dereferenced here.
  if (expiredAt && info->resetDay && s.daysLeft > 5)
    s.resetLine = appMessages().trafficResetDate(*info->resetDay);

  // With an expiry one of these conditions holds for any number of days, so the button is hidden
  // only for a plan without an expiry.
  s.showAction =
      s.noPlan || s.expiringSoon || s.expired || s.nearlyUsedUp || (expiredAt && s.daysLeft > 5);
  if (s.noPlan) {
    s.actionLabel = appMessages().buyPlan();
    s.actionStyle = PlanActionStyle::filledPrimary;
  } else if (!s.expiringSoon && !s.expired) {
    s.actionLabel = s.nearlyUsedUp ? appMessages().buyResetPackage() : appMessages().renewPlan();
    s.actionStyle = s.nearlyUsedUp ? PlanActionStyle::filledPrimary : PlanActionStyle::outlined;
  } else {
    s.actionStyle = PlanActionStyle::filledError;
    if (s.expired)
      s.actionLabel = appMessages().alreadyExpired();
    else if (s.daysLeft != 0)
      s.actionLabel = appMessages().remainingDaysPrefix(s.daysLeft);
    else
      s.actionLabel = appMessages().todayExpired();
  }
  return s;
}
