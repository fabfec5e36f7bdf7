/*
 * Checks account page decisions by their results: what a menu entry opens, how many tiles a menu
 * card builds, where the subscription button leads and which text a failed plan load shows. The
 * subscription cases build their data with planned() relative to the fixed kNow, pass it through
 * SubscriptionCardValues::of and hand both to subscriptionStepOf. The failure cases wrap panel and
 * transport errors in exception pointers, the form the checked functions accept.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_menu_card.h"
#include "pages/account/account_menu_tile.h"
#include "pages/account/subscription_action.h"
#include "panel/account_badges.h"
#include "panel/panel_error.h"
#include "panel/plan_fetch_failure.h"
#include "panel/transport_failure.h"
#include "panel_test_support.h"

namespace {

TEST(AccountMenuPages, EntriesOfOtherAreasOpenTheirPagesAndHideWithoutOne) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  EXPECT_EQ(entryPageOf(AccountMenuEntry::orders)->page, AppPage::orders);
  EXPECT_EQ(entryPageOf(AccountMenuEntry::invite)->page, AppPage::invites);
  EXPECT_EQ(entryPageOf(AccountMenuEntry::tools)->maxWidth, 350);
  EXPECT_EQ(entryPageOf(AccountMenuEntry::tickets)->maxWidth, 450);
  EXPECT_FALSE(entryPageOf(AccountMenuEntry::knowledge));
  EXPECT_FALSE(entryPageOf(AccountMenuEntry::website));

  AccountBadges badges;
  AccountMenuCard all({std::nullopt, std::nullopt, QStringLiteral("¥"), false, {}}, badges);
  EXPECT_EQ(all.findChildren<AccountMenuTile*>().size(), 6);
  // The last member lists entries to leave out. The empty list above gives 6 tiles; the four named
  // here leave 6 - 4 = 2.
  AccountMenuCard some({std::nullopt,
                        std::nullopt,
                        QStringLiteral("¥"),
                        false,
                        {AccountMenuEntry::orders, AccountMenuEntry::trafficDetail,
                         AccountMenuEntry::tickets, AccountMenuEntry::invite}},
                       badges);
  EXPECT_EQ(some.findChildren<AccountMenuTile*>().size(), 2);
}

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'800'000'000);
constexpr qint64 kDay = 86400;

// Without `expiresIn`, expiredAt keeps its default, which stands for a plan that does not expire.
// The allowance is fixed at 100, so `used` reads as a percentage.
SubscribeInfo planned(std::optional<qint64> expiresIn, qint64 used = 0, qint64 planId = 7) {
  SubscribeInfo info;
  if (expiresIn) info.expiredAt = kNow.toSecsSinceEpoch() + *expiresIn;
  info.d = used;
  info.transferEnable = 100;
  info.plan.id = planId;
  return info;
}

TEST(SubscriptionStep, TheButtonLeadsToThePlansOrTheRenewal) {
  struct Case {
    std::optional<SubscribeInfo> info;
    SubscriptionStep::Kind kind;
    const char* what;
  };
  // Plan id 0 counts as having no plan even with 10 days left. The 60 extra seconds put the expiry
  // at 518460 s, just past six whole days, so the count of days left does not sit on a boundary.
  // The last row shows that 90 of 100 used does not lead to renewal when there is no expiry.
  const std::vector<Case> cases = {
      {std::nullopt, SubscriptionStep::plans, "no subscription"},
      {planned(10 * kDay, 0, 0), SubscriptionStep::plans, "plan id 0"},
      {planned(3 * kDay), SubscriptionStep::renewal, "expires in 3 days"},
      {planned(-2 * kDay), SubscriptionStep::renewal, "expired"},
      {planned(6 * kDay + 60, 80), SubscriptionStep::renewal, "nearly used up"},
      {planned(6 * kDay + 60), SubscriptionStep::renewal, "6 days left"},
      {planned(std::nullopt, 90), SubscriptionStep::none, "no expiry"}};
  for (const Case& c : cases) {
    const SubscriptionStep step =
        subscriptionStepOf(c.info, SubscriptionCardValues::of(c.info, kNow));
    EXPECT_EQ(step.kind, c.kind) << c.what;
    // The plan id matters only for a renewal; 7 is the default of planned().
    if (step.kind == SubscriptionStep::renewal) {
      EXPECT_EQ(step.planId, 7) << c.what;
    }
  }
}

TEST(PlanRenewalFailures, NotFoundAndTheShownTexts) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  const auto panelError = [](const char* text) {
    return std::make_exception_ptr(PanelError(QString::fromUtf8(text)));
  };
  // The status is a plain 500, so the missing plan has to be recognised by the message in the
  // body.
  HttpAnswer answer;
  answer.status = 500;
  answer.body = Json{{"message", "订阅计划不存在"}};
  const auto missing = std::make_exception_ptr(
      TransportFailure(TransportFailureKind::badResponse, QStringLiteral("GET"),
                       QStringLiteral("/plan"), answer, std::nullopt, std::nullopt, true));
  EXPECT_TRUE(isPlanNotFoundError(missing));
  EXPECT_TRUE(isPlanNotFoundError(panelError("Exception: 订阅计划不存在")));
  EXPECT_FALSE(isPlanNotFoundError(panelError("其他")));

  // An "Exception: " prefix is stripped, a readable text passes through unchanged, and a transport
  // timeout, a socket error or a missing login is replaced by a catalogue text.
  const std::vector<std::pair<std::exception_ptr, QString>> texts = {
      {panelError("Exception: boom"), QStringLiteral("boom")},
      {panelError("Request timeout, please check your network connection and try again"),
       QStringLiteral("Request timeout, please check your network connection and try again")},
      {std::make_exception_ptr(TransportFailure(TransportFailureKind::receiveTimeout,
                                                QStringLiteral("GET"), QStringLiteral("/plan"),
                                                std::nullopt, std::nullopt, std::nullopt, true)),
       QStringLiteral("Network connection timeout, please check your network and try again")},
      {panelError("SocketException: refused"),
       QStringLiteral("Network connection failed, please check your network settings")},
      {panelError("用户未登录"), QStringLiteral("Login status has expired, please log in again")}};
  for (const auto& [failure, text] : texts) EXPECT_EQ(planInfoFailureText(failure), text);
}

}  // namespace
