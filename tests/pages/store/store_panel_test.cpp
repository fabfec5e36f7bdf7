/*
 * Drives the store page's plan, order, purchase and gift card objects through a PanelApiClient
 * that talks to a FakePanel. A test may script the panel's replies for a path before making a
 * call; otherwise the panel answers from its own demo data. The checks then cover both the state
 * left behind and the requests the panel recorded. Calls are run to their end with await(), except
 * where a test keeps the returned task to look at the state while the call is still in flight. The
 * unpaid-order badge belongs to a shared instance, so the tests that read it reset it first.
 */
#include <gtest/gtest.h>

#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/store/gift_card_redeemer.h"
#include "pages/store/order_list_state.h"
#include "pages/store/plan_grid.h"
#include "pages/store/plan_list_state.h"
#include "pages/store/plan_purchase.h"
#include "panel/account_badges.h"
#include "panel/panel_api_client.h"
#include "test_support.h"

namespace {

PanelClientOptions loopbackOptions() {
  PanelClientOptions options;
  return options;
}

class StorePanel : public testing::Test {
 protected:
  // Both members are already built when this body runs, so the panel's address can be handed to
  // the client here. English is loaded because the tests compare exact English texts.
  StorePanel() : client(loopbackOptions()) {
    loadMessages(*parseLocale(QStringLiteral("en")));
    client.setApiBaseUrl(panel.apiBase());
    client.setAuthToken(QStringLiteral("demo-token"));
  }

  QList<QString> namesUnder(const PlanListState& state, PlanFilter filter) {
    QList<QString> names;
    for (const Plan& plan : state.plans(filter)) names.append(plan.name);
    return names;
  }

  // Declared before the client, so it is built first and destroyed last, and outlives the client
  // that points at it.
  FakePanel panel;
  PanelApiClient client;
};

// A plan with both a monthly and a reset price counts as periodic only; onetime takes plans with
// just the reset price. A plan without any price appears under no filter but "all", and has no
// display price.
TEST_F(StorePanel, PlansUnderTheThreeFilters) {
  const Json both = {{"id", 4}, {"name", "Both"}, {"month_price", 100}, {"reset_price", 50}};
  const Json resetOnly = {{"id", 5}, {"name", "Reset"}, {"reset_price", 50}};
  const Json free = {{"id", 6}, {"name", "None"}};
  panel.script(Json::array(
      {{{"path", "/api/v1/user/plan/fetch"}, {"json", {{"data", {both, resetOnly, free}}}}}}));
  PlanListState state(client);
  await(state.loadPlans());
  EXPECT_EQ(namesUnder(state, PlanFilter::all), (QList<QString>{"Both", "Reset", "None"}));
  EXPECT_EQ(namesUnder(state, PlanFilter::periodic), (QList<QString>{"Both"}));
  EXPECT_EQ(namesUnder(state, PlanFilter::onetime), (QList<QString>{"Reset"}));
  EXPECT_EQ(planDisplayPrice(state.plans(PlanFilter::onetime)[0])->periodLabel,
            QStringLiteral("Reset-traffic"));
  EXPECT_FALSE(planDisplayPrice(state.allPlans()[2]));
}

// The first load is unscripted and brings two plans. The second gets a 500 whose "down" must not
// reach the user: the fixed text is shown, and the two plans stay listed.
TEST_F(StorePanel, AFailedLoadShowsTheFixedTextAndKeepsThePlans) {
  PlanListState state(client);
  await(state.loadPlans());
  ASSERT_EQ(state.allPlans().size(), 2);
  panel.script(Json::array(
      {{{"path", "/api/v1/user/plan/fetch"}, {"status", 500}, {"json", {{"message", "down"}}}}}));
  await(state.loadPlans());
  EXPECT_EQ(state.errorText(), QStringLiteral("Failed to get plan detail"));
  EXPECT_EQ(state.allPlans().size(), 2);
}

TEST_F(StorePanel, ColumnCountFollowsTheWidth) {
  PlanListState state(client);
  await(state.loadPlans());
  PlanGrid grid;
  grid.setPlans(state.allPlans(), QStringLiteral("¥"));
  // A vertical scroll bar could take width from the content and shift the exact limits checked
  // below.
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.show();
  // Each pair sits on either side of a limit: 600 still gives one column and 601 two, 960 still
  // two and 961 three. Three are expected even though only two plans are loaded, so the count
  // depends on width alone.
  for (const auto& [width, columns] : {std::pair{600, 1}, {601, 2}, {960, 2}, {961, 3}}) {
    grid.resize(width, 800);
    // Lets the event loop deliver the resize before the columns are counted.
    spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(grid.columnCount(), columns) << width;
  }
}

TEST_F(StorePanel, CouponCheckAndTheOrderFormBody) {
  const Json planJson = await(client.fetchPlan(1));
  PlanPurchase purchase(client, planFromJson(planJson));
  ASSERT_EQ(purchase.periods().size(), 2);
  EXPECT_EQ(purchase.selected()->type, QStringLiteral("month_price"));

  // A code of blanks is refused locally, so the panel must have seen no coupon request.
  await(purchase.applyCouponCode(QStringLiteral("   ")));
  EXPECT_EQ(purchase.couponError(), QStringLiteral("Please input the coupon code"));
  EXPECT_TRUE(panel.requestsTo(QStringLiteral("/api/v1/user/coupon/check")).empty());

  await(purchase.applyCouponCode(QStringLiteral("WRONG")));
  EXPECT_EQ(purchase.couponError(), QStringLiteral("Failed to check coupon"));
  EXPECT_FALSE(purchase.appliedCoupon());

  // The surrounding spaces are trimmed, as the posted body below confirms with coupon_code=DEMO15.
  // Fifteen percent off 1000 takes away 150, leaving 850 to pay.
  await(purchase.applyCouponCode(QStringLiteral(" DEMO15 ")));
  ASSERT_TRUE(purchase.appliedCoupon());
  EXPECT_EQ(purchase.appliedCoupon()->name, QStringLiteral("Demo 15% off"));
  EXPECT_EQ(purchase.amountToPay(), 850);

  const auto outcome = await(purchase.submitPlanOrder());
  // The outcome holds either Created or an error text; get_if gives null for the latter, and the
  // assertion stops the test before the pointer is used.
  const auto* created = std::get_if<PlanPurchase::Created>(&outcome);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->tradeNo, QStringLiteral("Q0001"));
  EXPECT_EQ(created->originalAmount, 1000);
  EXPECT_EQ(created->amountDue, 850);
  const Json posted = panel.requestsTo(QStringLiteral("/api/v1/user/order/save"));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["body"], "period=month_price&plan_id=1&coupon_code=DEMO15");
}

// The panel's own message comes back unchanged as the QString side of the outcome, and the buying
// flag is cleared after the refusal too. If an order had been created instead, std::get would
// throw and fail the test.
TEST_F(StorePanel, AnUnpaidOrderRefusalComesBackAsItsText) {
  panel.script(Json::array(
      {{{"path", "/api/v1/user/order/save"}, {"json", {{"message", "您有未付款的订单"}}}}}));
  PlanPurchase purchase(client, planFromJson(await(client.fetchPlan(2))));
  const auto outcome = await(purchase.submitPlanOrder());
  EXPECT_EQ(std::get<QString>(outcome), QStringLiteral("您有未付款的订单"));
  EXPECT_FALSE(purchase.isBuying());
}

TEST_F(StorePanel, OrderListCancellation) {
  await(client.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
  await(client.saveOrder(QStringLiteral("year_price"), 2, std::nullopt));
  // The badge instance outlives each test, so counts left by an earlier one must be cleared.
  AccountBadges::instance().resetAccountBadges();
  OrderListState state(client);
  QStringList messages;
  QObject::connect(&state, &OrderListState::message,
                   [&](const QString& text) { messages << text; });
  await(state.loadOrders());
  ASSERT_EQ(state.orders().size(), 2);
  EXPECT_EQ(state.unpaidCount(), 2);
  EXPECT_EQ(AccountBadges::instance().unpaidOrderCount(), 2);
  EXPECT_EQ(state.orders()[0].plan.name, QStringLiteral("Demo monthly"));

  // The task is kept rather than awaited, so the order can be seen marked as cancelling before the
  // reply arrives. The single recorded cancel request further down proves that the second call
  // sent nothing.
  auto first = state.cancelListedOrder(state.orders()[0]);
  EXPECT_TRUE(state.isCancelling(QStringLiteral("Q0001")));
  await(state.cancelListedOrder(state.orders()[0]));  // a second tap meanwhile does nothing
  await(std::move(first));
  EXPECT_EQ(messages, QStringList{QStringLiteral("Order canceled successfully")});
  EXPECT_EQ(state.unpaidCount(), 1);
  EXPECT_EQ(AccountBadges::instance().unpaidOrderCount(), 1);
  EXPECT_EQ(state.orders()[0].status, 2);
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/cancel")).size(), 1u);

  // A reply with data false counts as a failed cancel even without an error status: the order
  // keeps status 0, whereas the cancelled one went to 2.
  panel.script(Json::array({{{"path", "/api/v1/user/order/cancel"}, {"json", {{"data", false}}}}}));
  await(state.cancelListedOrder(state.orders()[1]));
  EXPECT_EQ(messages.last(), QStringLiteral("Order cancel failed, please try again later"));
  EXPECT_EQ(state.orders()[1].status, 0);
}

TEST_F(StorePanel, OrderLoadFailureAndSilentRecovery) {
  // The scripted failure serves two loads; the third gets the panel's normal answer, which clears
  // the error. The "Exception: " prefix is cut from the message before it is put behind the fixed
  // text.
  panel.script(Json::array({{{"path", "/api/v1/user/order/fetch"},
                             {"times", 2},
                             {"json", {{"message", "Exception: boom"}}}}}));
  OrderListState state(client);
  await(state.loadOrders());
  EXPECT_EQ(state.errorText(), QStringLiteral("Failed to get order info: boom"));
  await(state.loadOrders(true));  // fails silently
  EXPECT_EQ(state.errorText(), QStringLiteral("Failed to get order info: boom"));
  await(state.loadOrders(true));
  EXPECT_FALSE(state.errorText());
  EXPECT_FALSE(state.isLoading());
}

// The Orders side page's Refresh: a silent reload that keeps the list shown, one at a time, the
// flag held 300 ms after the answer; a failed silent reload keeps the badge.
TEST_F(StorePanel, RefreshingTheOrdersSheetReloadsSilentlyOnceAtATime) {
  AccountBadges::instance().resetAccountBadges();
  OrderListState state(client);
  await(state.loadOrders());
  EXPECT_TRUE(state.orders().isEmpty());
  EXPECT_EQ(AccountBadges::instance().unpaidOrderCount(), 0);
  // Saved after the first load, so only the refresh can bring the list from zero orders to one.
  await(client.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));

  bool loadingShown = false;
  // Gathers the loading flag over every change signal, so even a brief switch to loading would be
  // caught.
  QObject::connect(&state, &OrderListState::changed, [&] { loadingShown |= state.isLoading(); });
  auto refresh = state.refreshOrdersSheet();
  EXPECT_TRUE(state.isRefreshing());
  await(state.refreshOrdersSheet());  // a second press meanwhile does nothing
  // Stops as soon as the new order is listed, while the refresh task is still holding its flag.
  EXPECT_TRUE(waitUntil([&] { return state.orders().size() == 1; }));
  EXPECT_TRUE(state.isRefreshing());
  await(std::move(refresh));
  EXPECT_FALSE(state.isRefreshing());
  EXPECT_FALSE(loadingShown);
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/fetch")).size(), 2u);
  EXPECT_EQ(AccountBadges::instance().unpaidOrderCount(), 1);

  panel.script(Json::array(
      {{{"path", "/api/v1/user/order/fetch"}, {"json", {{"message", "Exception: boom"}}}}}));
  // The short hold passed here keeps the test from waiting out the default one.
  await(state.refreshOrdersSheet(std::chrono::milliseconds(1)));
  EXPECT_EQ(state.orders().size(), 1);
  EXPECT_FALSE(state.errorText());
  EXPECT_EQ(AccountBadges::instance().unpaidOrderCount(), 1);
}

TEST_F(StorePanel, GiftCardRedemptionByTheConfiguredRoute) {
  const Json accepted = {{"status", "success"}, {"data", true}};
  // Replies for the same path are used up in order: the first redeemgiftcard call succeeds, the
  // next one is refused.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/gift-card/redeem"}, {"times", 1}, {"json", accepted}},
       {{"path", "/api/v1/user/redeemgiftcard"}, {"times", 1}, {"json", {{"data", true}}}},
       {{"path", "/api/v1/user/redeemgiftcard"}, {"json", {{"message", "兑换码无效"}}}}}));
  GiftCardRedeemer redeemer(client);
  const auto blank = await(redeemer.redeem(QStringLiteral("   "), 2));
  EXPECT_FALSE(blank.redeemed);
  EXPECT_EQ(blank.text, QStringLiteral("Please input the gift card code"));
  EXPECT_TRUE(panel.requestsTo(QStringLiteral("/api/v1/user/gift-card/redeem")).empty());

  // Route 2 posts the trimmed code under "code" to gift-card/redeem, while route 1 posts it under
  // "giftcard" to redeemgiftcard. Bodies are parsed before comparing, so key order and spacing
  // don't matter.
  const auto newer = await(redeemer.redeem(QStringLiteral(" DEMO-GIFT "), 2));
  EXPECT_TRUE(newer.redeemed);
  EXPECT_EQ(newer.text, QStringLiteral("Redeem gift card successfully"));
  const Json newerSent = panel.requestsTo(QStringLiteral("/api/v1/user/gift-card/redeem"));
  ASSERT_EQ(newerSent.size(), 1u);
  EXPECT_EQ(Json::parse(newerSent[0]["body"].get<std::string>()), (Json{{"code", "DEMO-GIFT"}}));

  EXPECT_TRUE(await(redeemer.redeem(QStringLiteral("DEMO-GIFT"), 1)).redeemed);
  const Json legacySent = panel.requestsTo(QStringLiteral("/api/v1/user/redeemgiftcard"));
  ASSERT_EQ(legacySent.size(), 1u);
  EXPECT_EQ(Json::parse(legacySent[0]["body"].get<std::string>()),
            (Json{{"giftcard", "DEMO-GIFT"}}));

  // Route 0 also ends at redeemgiftcard, since only that path is scripted with this refusal text.
  const auto refused = await(redeemer.redeem(QStringLiteral("NOPE"), 0));
  EXPECT_FALSE(refused.redeemed);
  EXPECT_EQ(refused.text, QStringLiteral("兑换码无效"));
}

}  // namespace
