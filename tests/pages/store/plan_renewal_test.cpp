/*
 * Checks the rules for which periods a plan offers, which one is chosen at first and how often a
 * refresh may run. The period functions get the plan, the subscription and the current second as
 * arguments, so the cases need no real clock. PlanPurchase holds the choice and revises it when
 * the subscription arrives. Its refresh reads an injected clock and reports through the message
 * signal.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/store/plan_purchase.h"
#include "panel/panel_api_client.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The plan detail's periods: the reset entry waits for the subscription and needs eligibility.
TEST(PlanPeriods, ResetEntryAndEligibility) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  Plan plan;
  plan.id = 1;
  plan.renew = true;
  plan.monthPrice = 1000;
  plan.resetPrice = 300;
  constexpr qint64 now = 1'000'000;
  // The baseline is exactly on the limit: 40 + 40 of 100 is 80 % used, and the plan matches,
  // renews and expires a day from now.
  SubscribeInfo eligible;
  eligible.plan.id = 1;
  eligible.expiredAt = now + 86400;
  eligible.transferEnable = 100;
  eligible.u = 40;
  eligible.d = 40;
  struct Case {
    const char* name;
    std::function<void(SubscribeInfo&, Plan&)> change;
    bool eligibleResult;
  };
  // The cases after the first change one condition of the baseline. They fix both edges: 40 + 39
  // is 79 % and too little, and an expiry equal to now still counts while now - 1 does not.
  const Case cases[] = {
      {"80 % used", [](SubscribeInfo&, Plan&) {}, true},
      {"79 % used", [](SubscribeInfo& s, Plan&) { s.d = 39; }, false},
      {"another plan", [](SubscribeInfo& s, Plan&) { s.plan.id = 2; }, false},
      {"no expiry", [](SubscribeInfo& s, Plan&) { s.expiredAt.reset(); }, false},
      {"expired", [=](SubscribeInfo& s, Plan&) { s.expiredAt = now - 1; }, false},
      {"expires this second", [=](SubscribeInfo& s, Plan&) { s.expiredAt = now; }, true},
      {"not renewable", [](SubscribeInfo&, Plan& p) { p.renew = false; }, false},
      {"no traffic", [](SubscribeInfo& s, Plan&) { s.transferEnable = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh copies keep one case's change from reaching the next.
    SubscribeInfo subscription = eligible;
    Plan changed = plan;
    c.change(subscription, changed);
    EXPECT_EQ(isResetEligible(changed, subscription, now), c.eligibleResult);
    // The month price gives one option; the reset entry is the second when it is offered.
    EXPECT_EQ(buildPeriodOptions(changed, subscription, now).size(), c.eligibleResult ? 2 : 1);
  }
  // With no subscription known yet, the reset entry is kept in second place and marked as loading,
  // since eligibility cannot be decided.
  const auto unknown = buildPeriodOptions(plan, std::nullopt, now);
  ASSERT_EQ(unknown.size(), 2);
  EXPECT_TRUE(unknown[1].isLoading);
  EXPECT_EQ(unknown[1].period, QStringLiteral("Reset-traffic"));

  EXPECT_EQ(periodNotice(QStringLiteral("month_price"), 0), std::nullopt);
  EXPECT_TRUE(
      periodNotice(QStringLiteral("month_price"), 1)->startsWith(QStringLiteral("Renewal")));
  EXPECT_TRUE(
      periodNotice(QStringLiteral("reset_price"), 0)->startsWith(QStringLiteral("Traffic reset")));
  EXPECT_EQ(periodNotice(QStringLiteral("onetime_price"), 1), std::nullopt);
}

TEST(PlanPeriods, PreferredResetFallsBackWhenNotEligible) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  PanelApiClient client{PanelClientOptions{}};
  Plan plan;
  plan.id = 1;
  plan.renew = true;
  plan.monthPrice = 1000;
  plan.resetPrice = 300;
  // The last argument asks for the reset to be chosen first. That holds while the subscription is
  // unknown; a subscription to plan 2 then removes the entry and the choice falls to the month
  // price.
  PlanPurchase purchase(client, plan, true);
  ASSERT_TRUE(purchase.selected());
  EXPECT_EQ(purchase.selected()->type, QStringLiteral("reset_price"));
  SubscribeInfo other;
  other.plan.id = 2;
  purchase.setSubscription(other, 0);
  EXPECT_EQ(purchase.periods().size(), 1);
  EXPECT_EQ(purchase.selected()->type, QStringLiteral("month_price"));
}

TEST(PlanPeriods, RefreshGate) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  PanelApiClient client{PanelClientOptions{}};
  Plan plan;
  plan.monthPrice = 1000;
  std::chrono::steady_clock::time_point now{};
  // The clock lambda reads the local now by reference, so adding to it moves the gate's time. It
  // starts at zero, where the first refresh must still be let through.
  PlanPurchase purchase(client, plan, false, nullptr, [&] { return now; });
  QStringList messages;
  QList<std::chrono::milliseconds> durations;
  QList<MessageTone> tones;
  QObject::connect(&purchase, &PlanPurchase::message, [&](const CommonMessage& message) {
    messages.append(message.text);
    durations.append(message.duration);
    tones.append(message.tone);
  });
  int reloads = 0;
  const auto reload = [&]() -> QCoro::Task<> {
    ++reloads;
    co_return;
  };
  await(purchase.refresh(reload));
  now += 300ms;
  await(purchase.refresh(reload));
  now += 300ms;
  await(purchase.refresh(reload));
  now += 900ms;
  await(purchase.refresh(reload));
  // The calls fall at 0, 300, 600 and 1500 ms. The first and the last reload, and the two between
  // are refused with a wait that reads 1 and then 0 seconds.
  EXPECT_EQ(messages, (QStringList{QStringLiteral("Refresh successful"),
                                   QStringLiteral("Please wait 1 seconds before refreshing"),
                                   QStringLiteral("Please wait 0 seconds before refreshing"),
                                   QStringLiteral("Refresh successful")}));
  EXPECT_EQ(durations, (QList<std::chrono::milliseconds>{1s, 1s, 1s, 1s}));
  EXPECT_EQ(tones, (QList<MessageTone>{MessageTone::success, MessageTone::plain, MessageTone::plain,
                                       MessageTone::success}));
  EXPECT_EQ(reloads, 2);
}

}  // namespace
