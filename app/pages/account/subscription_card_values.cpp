/*
 * Turns a subscription and the current time into the values the card shows, and formats the email
 * and expiry texts. SubscriptionCardValues::of fills the struct in steps that build on each other:
 * traffic first, then the day count and its flags, then the action and last its label.
 */
#include "pages/account/subscription_card_values.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "l10n/message_catalogue.h"

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr int kSoonDays = 5;

// A renewal inside the warning range is labelled with how the expiry stands, otherwise with the
// plain renew text.
QString actionLabelOf(const SubscriptionCardValues& values) {
  const auto& texts = appMessages();
  switch (values.action) {
    case SubscriptionAction::none:
      return {};
    case SubscriptionAction::buyPlan:
      return texts.buyPlan();
    case SubscriptionAction::buyResetPackage:
      return texts.buyResetPackage();
    case SubscriptionAction::renew:
      break;
  }
  if (!values.expiryWarning) return texts.renewPlan();
  if (values.daysLeft < 0) return texts.alreadyExpired();
  if (values.daysLeft == 0) return texts.todayExpired();
  return texts.remainingDaysPrefix(values.daysLeft);
}

// The first match wins: with 3 days left and 90% used the button renews, with 20 days left it
// offers the reset package. Only a plan without an expiry ends at none.
SubscriptionAction actionOf(const SubscriptionCardValues& values, bool hasExpiry) {
  if (!values.hasPlan) return SubscriptionAction::buyPlan;
  if (values.expiryWarning) return SubscriptionAction::renew;
  if (values.nearlyUsedUp) return SubscriptionAction::buyResetPackage;
  if (hasExpiry && values.daysLeft > kSoonDays) return SubscriptionAction::renew;
  return SubscriptionAction::none;
}

}  // namespace

SubscriptionCardValues SubscriptionCardValues::of(const std::optional<SubscribeInfo>& info,
                                                  const QDateTime& now) {
  SubscriptionCardValues values;
  if (info) {
    values.used = info->u + info->d;
    values.total = info->transferEnable;
    values.hasPlan = info->plan.id != 0;
  }
  if (values.total >= 1) {
    values.ratio = std::clamp(static_cast<double>(values.used) / values.total, 0.0, 1.0);
  }
  values.usage = values.ratio > 0.9   ? UsageLevel::critical
                 : values.ratio > 0.7 ? UsageLevel::high
                                      : UsageLevel::normal;
  const std::optional<qint64> expiredAt = info ? info->expiredAt : std::nullopt;
  if (expiredAt) {
    const qint64 secondsLeft = *expiredAt - now.toSecsSinceEpoch();
    // Division truncates toward zero, so 5 days 23 hours counts as 5 and is still soon, while 6
    // full days is not.
    values.daysLeft = secondsLeft / kSecondsPerDay;
    values.expiringSoon = values.daysLeft >= 0 && values.daysLeft <= kSoonDays;
    values.expiryWarning = values.expiringSoon || values.daysLeft < 0;
    // Uses the unclamped quotient; without an expiry this flag and the reset row stay false.
    values.nearlyUsedUp = values.hasPlan && secondsLeft >= 0 && values.total > 0 &&
                          static_cast<double>(values.used) / values.total >= 0.8;
    values.showsResetRow = info->resetDay && !values.expiringSoon && values.daysLeft >= 0;
  }
  values.action = actionOf(values, expiredAt.has_value());
  values.actionLabel = actionLabelOf(values);
  return values;
}

int SubscriptionCardValues::percent() const {
  // A ratio of 0.125 becomes 12.5 + 0.5 and gives 13.
  return static_cast<int>(std::floor(ratio * 100 + 0.5));
}

// Local part abc with domain mail.x.y gives a****l.x.y. Text without exactly one @ comes back
// unchanged.
QString maskEmail(const QString& email) {
  if (email.isEmpty()) return {};
  const QStringList parts = email.split(QLatin1Char('@'));
  if (parts.size() != 2) return email;
  const QString first = parts[0].left(1);
  const QStringList pieces = parts[1].split(QLatin1Char('.'));
  QString last;
  QString rest;
  if (pieces.size() >= 2) {
    if (!pieces[0].isEmpty()) last = pieces[0].right(1);
    rest = QLatin1Char('.') + pieces.mid(1).join(QLatin1Char('.'));
  }
  return first + QStringLiteral("****") + last + rest;
}

// Compares exact moments, not whole days; an expiry equal to now still shows its date.
QString formatSubscriptionExpiry(std::optional<qint64> expiredAt, const QDateTime& now) {
  if (!expiredAt) return appMessages().noExpired();
  const QDateTime expiry = QDateTime::fromSecsSinceEpoch(*expiredAt);
  if (expiry < now) return appMessages().expired();
  return expiry.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}
