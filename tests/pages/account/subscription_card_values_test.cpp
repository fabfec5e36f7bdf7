/*
 * Checks the figures and texts that a subscription card is built from, then the layout of the card
 * itself. Most tests are tables of cases: subscription() builds an input relative to the fixed
 * time kNow, SubscriptionCardValues::of turns it into values, and each row is compared with them.
 * The tables hold rows on both sides of a threshold, so moving a limit by one makes a row fail.
 * The last test builds the real widget at two widths and measures its labels.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QLayout>

#include "pages/account/subscription_card.h"
#include "pages/account/subscription_card_values.h"
#include "panel_test_support.h"

namespace {

// Passed in wherever the code needs the current time, so no result depends on the day of the run.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'800'000'000);
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kGigabyte = 1073741824;

// `expiresIn` counts seconds from kNow, negative for the past; without it the expiry stays unset.
// The usage is put in `d` alone.
SubscribeInfo subscription(std::optional<qint64> expiresIn, qint64 used, qint64 total,
                           qint64 planId = 1) {
  SubscribeInfo info;
  if (expiresIn) info.expiredAt = kNow.toSecsSinceEpoch() + *expiresIn;
  info.d = used;
  info.transferEnable = total;
  info.plan.id = planId;
  info.plan.name = QStringLiteral("Pro");
  info.resetDay = 12;
  return info;
}

struct UsageCase {
  qint64 used;
  qint64 total;
  UsageLevel level;
  int percent;
  bool onBar;
};

TEST(SubscriptionCardValues, UsageColourAndPercentFollowTheThresholds) {
  // Usage is normal up to 70 percent, high from 71 to 90 and critical from 91. A total of 0 gives
  // 0 percent even with 5 used, 150 of 100 is capped at 100, and 1 of 200 is half a percent yet
  // shows as 1. The figure is off the bar at 71 and on it at 86.
  const UsageCase cases[] = {
      {0, 0, UsageLevel::normal, 0, false},      {5, 0, UsageLevel::normal, 0, false},
      {70, 100, UsageLevel::normal, 70, false},  {71, 100, UsageLevel::high, 71, false},
      {86, 100, UsageLevel::high, 86, true},     {90, 100, UsageLevel::high, 90, true},
      {91, 100, UsageLevel::critical, 91, true}, {150, 100, UsageLevel::critical, 100, true},
      {1, 200, UsageLevel::normal, 1, false},
  };
  for (const UsageCase& c : cases) {
    const auto values = SubscriptionCardValues::of(subscription(30 * kDay, c.used, c.total), kNow);
    // Names the failing row in the output, as the checks below are the same for every row.
    SCOPED_TRACE(testing::Message() << c.used << "/" << c.total);
    EXPECT_EQ(values.usage, c.level);
    EXPECT_EQ(values.percent(), c.percent);
    EXPECT_EQ(values.percentOnBar(), c.onBar);
  }
}

// One row of the table below. The total is fixed at 100 there, so `used` is also the percentage.
struct ExpiryCase {
  std::optional<qint64> expiresIn;
  qint64 used;
  qint64 planId;
  qint64 daysLeft;
  bool warning;
  bool resetRow;
  SubscriptionAction action;
  QString label;
};

TEST(SubscriptionCardValues, DaysWarningsResetRowAndButtonLabel) {
  using A = SubscriptionAction;
  // Part days are cut toward zero: 10 hours ahead and 10 hours ago both give 0, and 30 hours ago
  // gives -1. The warning shows at 5 days and not at 6. The reset row appears in the rows that
  // have an expiry and no warning. At 6 days, 80 used offers the reset package while 79 offers
  // renewal. Plan id 0 leads to buying a plan, even with the warning on.
  const ExpiryCase cases[] = {
      {3 * kDay, 10, 1, 3, true, false, A::renew, QStringLiteral("Remaining 3 days,renew now")},
      {5 * kDay, 10, 1, 5, true, false, A::renew, QStringLiteral("Remaining 5 days,renew now")},
      {10 * kHour, 10, 1, 0, true, false, A::renew, QStringLiteral("Today expired, renew now")},
      {-10 * kHour, 10, 1, 0, true, false, A::renew, QStringLiteral("Today expired, renew now")},
      {-30 * kHour, 10, 1, -1, true, false, A::renew, QStringLiteral("Already expired, renew now")},
      {6 * kDay, 80, 1, 6, false, true, A::buyResetPackage, QStringLiteral("Buy Reset Package")},
      {6 * kDay, 79, 1, 6, false, true, A::renew, QStringLiteral("Renew Plan")},
      {std::nullopt, 95, 1, 0, false, false, A::none, QString()},
      {30 * kDay, 10, 0, 30, false, true, A::buyPlan, QStringLiteral("Buy a plan")},
      {3 * kDay, 10, 0, 3, true, false, A::buyPlan, QStringLiteral("Buy a plan")},
  };
  for (const ExpiryCase& c : cases) {
    const auto values =
        SubscriptionCardValues::of(subscription(c.expiresIn, c.used, 100, c.planId), kNow);
    // A row without an expiry is traced as -1.
    SCOPED_TRACE(testing::Message() << c.expiresIn.value_or(-1) << " used " << c.used);
    EXPECT_EQ(values.daysLeft, c.daysLeft);
    EXPECT_EQ(values.expiryWarning, c.warning);
    EXPECT_EQ(values.showsResetRow, c.resetRow);
    EXPECT_EQ(values.action, c.action);
    EXPECT_EQ(values.actionLabel, c.label);
  }
}

TEST(SubscriptionCardValues, NoSubscriptionOffersBuyingAPlan) {
  // With no subscription the values must still be usable: zero figures, no division by the total,
  // and a button label.
  const auto values = SubscriptionCardValues::of(std::nullopt, kNow);
  EXPECT_EQ(values.used, 0);
  EXPECT_EQ(values.total, 0);
  EXPECT_EQ(values.percent(), 0);
  EXPECT_EQ(values.usage, UsageLevel::normal);
  EXPECT_EQ(values.actionLabel, QStringLiteral("Buy a plan"));
  EXPECT_EQ(formatSubscriptionExpiry(std::nullopt, kNow), QStringLiteral("Infinite"));
  EXPECT_EQ(formatSubscriptionExpiry(kNow.toSecsSinceEpoch() - 1, kNow), QStringLiteral("Expired"));
  // The expected date is worked out in local time as well, so the check holds in any time zone.
  EXPECT_EQ(formatSubscriptionExpiry(kNow.toSecsSinceEpoch() + kDay, kNow),
            kNow.addSecs(kDay).toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST(SubscriptionCardValues, GigabytesAndMaskedEmails) {
  EXPECT_EQ(formatGigabytes(0), QStringLiteral("0.00 GB"));
  EXPECT_EQ(formatGigabytes(kGigabyte * 3 / 2), QStringLiteral("1.50 GB"));
  // A text with no @ or with two of them comes back unchanged. With no dot after the @, as in
  // ab@host, only the first letter and four stars remain. An empty part before the @ leaves
  // nothing in front of the stars.
  const std::pair<QString, QString> emails[] = {
      {QString(), QString()},
      {QStringLiteral("xavier@mail.example.com"), QStringLiteral("x****l.example.com")},
      {QStringLiteral("ab@host"), QStringLiteral("a****")},
      {QStringLiteral("@.com"), QStringLiteral("****.com")},
      {QStringLiteral("no-at-sign"), QStringLiteral("no-at-sign")},
      {QStringLiteral("a@b@c.d"), QStringLiteral("a@b@c.d")},
  };
  for (const auto& [email, masked] : emails)
    EXPECT_EQ(maskEmail(email), masked) << email.toStdString();
}

// The used and device figures keep one line beside their captions, wide and narrow.
TEST(SubscriptionCardLayout, FiguresStayOnOneLine) {
  AccountPageState state;
  state.subscribeInfo = subscription(20 * kDay, 4 * kGigabyte, 100 * kGigabyte);
  state.subscribeInfo->deviceLimit = 3;
  state.subscribeInfo->aliveIp = 1;
  for (const int width : {1150, 380}) {
    SubscriptionCard card(state, kNow);
    card.resize(width, card.heightForWidth(width));
    card.show();
    // Applies the layout at once, so the labels have their final sizes without a turn of the event
    // loop.
    card.layout()->activate();
    for (const char* name : {"usage", "devices"}) {
      const auto* figure = card.findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(figure, nullptr) << name;
      // Less than two line heights means the text did not wrap; at least the hinted width means it
      // is not cut off.
      EXPECT_LT(figure->height(), 2 * figure->fontMetrics().height()) << name << " at " << width;
      EXPECT_GE(figure->width(), figure->sizeHint().width()) << name << " at " << width;
    }
  }
}

}  // namespace
