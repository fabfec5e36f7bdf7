/*
 * Drives the payment flow of an order against a fake panel, with a scripted view in place of the
 * screen. A typical test opens an order, selects a payment method, awaits a call on the flow and
 * then looks at what reached the view, the panel or the provider container. A scripted reply
 * replaces the panel's answer for one path; other requests act on the panel's own orders, which
 * really become paid or canceled. The refresh clock is a fixture member, so tests move it by hand.
 * The fee and amount rules are tested without a panel.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/store/order_payment.h"
#include "pages/store/payment_amounts.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "state/provider_container.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Records what the flow asks of its screen and answers its questions as scripted.
class RecordingView : public OrderPaymentView {
 public:
  void showBar(const QString& text, MessageTone, std::chrono::milliseconds duration) override {
    bars.append(text);
    durations.append(duration);
  }
  // The answers come back without suspending, as if the user had replied at once. std::nullopt,
  // the initial answer, stands for a dialog dismissed without a choice.
  QCoro::Task<std::optional<bool>> confirmPlanChange(QString description) override {
    planChangeQuestions.append(description);
    co_return planChangeAnswer;
  }
  QCoro::Task<std::optional<bool>> confirmCancelOrder() override {
    ++cancelQuestions;
    co_return cancelAnswer;
  }
  QCoro::Task<bool> openExternally(QUrl url) override {
    opened.append(url);
    co_return browserOpens;
  }
  bool showsWebPages() override { return webPagesShown; }
  QCoro::Task<std::optional<bool>> openPaymentWebPage(QString url) override {
    webPages.append(url);
    co_return webPageAnswer;
  }
  void showPaymentDialog(bool scanToPay, std::optional<QString> code) override {
    dialogs.append({scanToPay, code});
  }
  void closePage(bool result) override { closedWith = result; }
  void returnToFirstRoute(std::optional<QString> successText) override {
    returnedHome.append(successText);
  }

  QStringList bars;
  QList<std::chrono::milliseconds> durations;
  QStringList planChangeQuestions;
  std::optional<bool> planChangeAnswer;
  int cancelQuestions = 0;
  std::optional<bool> cancelAnswer;
  QList<QUrl> opened;
  // By default the browser opens and web pages can be shown; tests change these to reach the
  // fallback paths.
  bool browserOpens = true;
  bool webPagesShown = true;
  QStringList webPages;
  std::optional<bool> webPageAnswer;
  QList<std::pair<bool, std::optional<QString>>> dialogs;
  // Stays empty until closePage is called, so a page closed with false differs from one not
  // closed.
  std::optional<bool> closedWith;
  // The list records that a return happened; an empty entry is a return without a success text.
  QList<std::optional<QString>> returnedHome;
};

class OrderPaymentFlow : public testing::Test {
 protected:
  OrderPaymentFlow() {
    loadMessages(*parseLocale(QStringLiteral("en")));
    client.setApiBaseUrl(panel.apiBase());
    client.setAuthToken(QStringLiteral("demo-token"));
    // The signal's value is only a bool, so the notifications are counted to tell one refresh from
    // several.
    refreshSignal =
        container.listen(accountRefreshSignalProvider, [this](bool, bool) { ++accountRefreshes; });
  }

  // A new order of the monthly demo plan (1000 cents), loaded on its payment flow.
  std::unique_ptr<OrderPayment> openOrder() {
    const QString tradeNo = await(client.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
    // The last argument reads now on every call, so adding to now moves the flow's clock. The
    // three 10 ms delays still pass in real time, which is why tests wait for their effects.
    auto payment = std::make_unique<OrderPayment>(
        client, container, view, OrderPaymentOrder{tradeNo, std::nullopt, 1000, 1000}, nullptr,
        OrderPaymentTiming{10ms, 10ms, 10ms}, [this] { return now; });
    await(payment->start());
    return payment;
  }

  // Follows the loopback payment page's "Pay" link, which marks the order paid.
  void payOnThePage(const QString& tradeNo) {
    // The manager is the parent of its replies. The reply is declared after it and so is destroyed
    // first; in the other order it would be deleted twice.
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(
        QNetworkRequest(QUrl(panel.url(QStringLiteral("/pay/confirm?trade_no=") + tradeNo)))));
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
  }

  // Asks the panel directly, so it shows the order's real state and not the detail the flow has
  // loaded.
  qint64 statusOf(const QString& tradeNo) { return await(client.checkOrderStatus(tradeNo)); }

  // Members are destroyed from last to first, so the subscription goes before the counter its
  // callback changes and before the container it listens to.
  FakePanel panel;
  PanelApiClient client{PanelClientOptions{}};
  ProviderContainer container;
  RecordingView view;
  std::chrono::steady_clock::time_point now{};
  int accountRefreshes = 0;
  Subscription refreshSignal;
};

TEST(PaymentAmounts, FeesInWholeCents) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  struct Case {
    const char* name;
    std::optional<QString> fixed;
    std::optional<QString> percent;
    qint64 base;
    qint64 total;
    const char* feeLine;
  };
  const auto text = [](const char* value) {
    return std::optional<QString>(QString::fromUtf8(value));
  };
  // The percentage is taken from the base alone: 1000 + 100 + 10 = 1110, where including the fixed
  // fee would give 1111. A half cent goes up, so 1020 + 25.5 gives 1046. The fee line works from
  // the stored text, not its value: "0" counts as no fee, but "0.00" and even the unreadable "abc"
  // are shown with a percent sign.
  const Case cases[] = {
      {"no fees", std::nullopt, std::nullopt, 1000, 1000, "Handling amount:Not available"},
      {"2.5% rounds 25.025 down", std::nullopt, text("2.5"), 1001, 1026, "Handling amount:2.5%"},
      {"2.5% rounds 25.5 away from zero", std::nullopt, text("2.5"), 1020, 1046,
       "Handling amount:2.5%"},
      {"fixed and percent", text("100"), text("1"), 1000, 1110, "Handling amount:1% + ¥1.00"},
      {"zeros still show the line", text("0"), text("0"), 1000, 1000,
       "Handling amount:Not available"},
      {"0.00 is shown as stored", std::nullopt, text("0.00"), 1000, 1000, "Handling amount:0.00%"},
      {"a decimal fixed fee counts 0", text("1.5"), std::nullopt, 1000, 1000,
       "Handling amount:Not available"},
      {"unreadable percent counts 0", std::nullopt, text("abc"), 1000, 1000,
       "Handling amount:abc%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentMethod method;
    method.handlingFeeFixed = c.fixed;
    method.handlingFeePercent = c.percent;
    EXPECT_EQ(amountWithFees(c.base, method), c.total);
    EXPECT_EQ(handlingFeeText(method, QStringLiteral("¥")), QString::fromUtf8(c.feeLine));
  }
  EXPECT_EQ(amountWithFees(1000, std::nullopt), 1000);
  // The sign is dropped here, unlike in formatAmount, which writes the same amount as ¥-1.50.
  EXPECT_EQ(formatOrderAmount(-150, QStringLiteral("¥")), QStringLiteral("¥1.50"));
  EXPECT_EQ(formatOrderAmount(std::nullopt, QStringLiteral("¥")), QStringLiteral("Not available"));
  OrderDetail detail;
  EXPECT_FALSE(showsAmountToPay(1000, 1000, std::nullopt));
  EXPECT_FALSE(showsAmountToPay(1000, 1000, detail));
  // A discount that is present counts even when it is 0; an absent one does not. Without any
  // detail, two different amounts are enough to show the line, as the 1200 and 1000 below do.
  detail.discountAmount = 0;
  EXPECT_TRUE(showsAmountToPay(1000, 1000, detail));
  EXPECT_TRUE(showsAmountToPay(1200, 1000, std::nullopt));
}

TEST_F(OrderPaymentFlow, LoadsOrderAndMethodsAndPricesTheSelectedMethod) {
  const auto payment = openOrder();
  EXPECT_FALSE(payment->isLoading());
  ASSERT_TRUE(payment->orderDetail());
  EXPECT_EQ(payment->orderDetail()->status, 0);
  ASSERT_EQ(payment->paymentMethods().size(), 3);
  // The amount is known before a method is selected, but paying needs a selection.
  EXPECT_FALSE(payment->canPay());
  EXPECT_EQ(payment->amountToPay(), 1000);
  // The selected method's fee is added to the base of 1000 and not to the previous total, so the
  // next selection gives 1025 and not 1125.
  payment->select(payment->paymentMethods()[1]);
  EXPECT_EQ(payment->amountToPay(), 1100);
  payment->select(payment->paymentMethods()[2]);
  EXPECT_EQ(payment->amountToPay(), 1025);
  EXPECT_TRUE(payment->canPay());
}

TEST_F(OrderPaymentFlow, LoadFailuresShowTheirPrefixes) {
  // The reply carries a message but no data, so the method list cannot be read. Loading must end
  // after a failure too, which the last check covers.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/order/getPaymentMethod"}, {"json", {{"message", "closed"}}}}}));
  auto payment = std::make_unique<OrderPayment>(
      client, container, view, OrderPaymentOrder{QStringLiteral("Q9"), std::nullopt, 1, 1});
  await(payment->start());
  ASSERT_TRUE(payment->errorText());
  EXPECT_TRUE(payment->errorText()->startsWith(QStringLiteral("Failed to get ")))
      << payment->errorText()->toStdString();
  EXPECT_FALSE(payment->isLoading());
}

TEST_F(OrderPaymentFlow, CheckoutPaidAtOnceReturnsHomeAfterTheWait) {
  const auto payment = openOrder();
  payment->select(payment->paymentMethods()[0]);
  await(payment->payOrder());
  EXPECT_TRUE(view.bars.contains(
      QStringLiteral("Payment successful, please wait for the subscription to be updated")));
  EXPECT_EQ(accountRefreshes, 1);
  // The page label has already changed when payOrder ends, but the return to the first route comes
  // after a delay and has to be waited for.
  EXPECT_EQ(container.read(currentPageLabelProvider), PageLabel::dashboard);
  ASSERT_TRUE(waitUntil([&] { return !view.returnedHome.isEmpty(); }));
  EXPECT_EQ(view.returnedHome.first(), std::nullopt);
  EXPECT_FALSE(payment->isPaying());
}

TEST_F(OrderPaymentFlow, CheckoutOutcomesByReply) {
  struct Case {
    const char* name;
    Json reply;
    bool paid;
    std::optional<bool> scanDialog;
  };
  // For type 0 the data decides: "1" means already paid, other text is a code to scan. The type
  // may arrive as a number or as text with the same effect.
  const Case cases[] = {
      {"data 1 with type 0 is paid", {{"type", 0}, {"data", "1"}}, true, std::nullopt},
      {"type 0 as text shows the code", {{"type", "0"}, {"data", "code-1"}}, false, true},
      {"type 0 shows the code", {{"type", 0}, {"data", "code-2"}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning keeps the same object and empties its records, so the next flow reports to the
    // view the test reads.
    view = RecordingView();
    const auto payment = openOrder();
    payment->select(payment->paymentMethods()[1]);
    panel.script(Json::array({{{"path", "/api/v1/user/order/checkout"}, {"json", c.reply}}}));
    await(payment->payOrder());
    EXPECT_EQ(view.bars.contains(QStringLiteral(
                  "Payment successful, please wait for the subscription to be updated")),
              c.paid);
    if (c.scanDialog) {
      ASSERT_EQ(view.dialogs.size(), 1);
      EXPECT_TRUE(view.dialogs[0].first);
      EXPECT_EQ(view.dialogs[0].second, QString::fromStdString(c.reply["data"]));
    }
    // Removes the scripted checkout reply, so the next order starts on the panel's own answers.
    panel.script(Json::array());
  }
}

// The browser first, then the confirmation dialog. Where no web page is shown (to root), the
// browser is the only way: one that does not open leads to the dialog with the reason, never to
// the in-app page.
TEST_F(OrderPaymentFlow, TheBrowserFirstThenTheConfirmationDialog) {
  const struct {
    bool browserOpens;
    const char* bar;
  } cases[] = {
      {true, "Redirecting to payment page, please complete the payment in the browser"},
      {false, "Failed to open payment page: "},
  };
  for (const auto& c : cases) {
    view = RecordingView();
    view.browserOpens = c.browserOpens;
    view.webPagesShown = false;
    const auto payment = openOrder();
    payment->select(payment->paymentMethods()[2]);
    await(payment->payOrder());
    ASSERT_EQ(view.opened.size(), 1);
    EXPECT_EQ(view.opened[0].path(), QStringLiteral("/pay/page"));
    // Only the start of the bar is compared, because the failure text goes on with a reason. The
    // other bars shown along the way do not matter.
    const bool told = std::any_of(view.bars.cbegin(), view.bars.cend(), [&](const QString& bar) {
      return bar.startsWith(QString::fromUtf8(c.bar));
    });
    EXPECT_TRUE(told) << view.bars.join(u'|').toStdString();
    ASSERT_EQ(view.dialogs.size(), 1);
    // False marks the plain confirmation dialog, as opposed to the one with a code to scan.
    EXPECT_FALSE(view.dialogs[0].first);
    EXPECT_TRUE(view.webPages.isEmpty());
  }
}

TEST_F(OrderPaymentFlow, InAppPageSuccessCountsOnlyOnceThePanelSaysPaid) {
  view.browserOpens = false;
  view.webPageAnswer = true;
  const auto payment = openOrder();
  payment->select(payment->paymentMethods()[2]);
  // The page reported success but the order is still unpaid: no success, the dialog asks.
  await(payment->payOrder());
  ASSERT_EQ(view.webPages.size(), 1);
  EXPECT_TRUE(view.bars.contains(
      QStringLiteral("Unable to open external browser, opening in built-in browser")));
  EXPECT_TRUE(view.returnedHome.isEmpty());
  ASSERT_EQ(view.dialogs.size(), 1);
  EXPECT_FALSE(view.dialogs[0].first);
  EXPECT_EQ(accountRefreshes, 0);

  // Paid on the loopback page: now the panel confirms it.
  const QString tradeNo = payment->order().tradeNo;
  payOnThePage(tradeNo);
  // The view answers just as before: the browser fails and the page reports success. Only the
  // order on the panel has changed, so its status is what decides between the dialog and the
  // return home.
  await(payment->payOrder());
  ASSERT_EQ(view.returnedHome.size(), 1);
  EXPECT_EQ(accountRefreshes, 1);
}

TEST_F(OrderPaymentFlow, StatusCheckOutcomes) {
  const auto payment = openOrder();
  struct Case {
    qint64 status;
    const char* message;
    bool completes;
  };
  // Only 1 and 3 complete the flow. The others just show their message, and 7 gets the general
  // text.
  const Case cases[] = {
      {0, "Order to be paid", false}, {1, "Order payment successful, opening service", true},
      {2, "Order canceled", false},   {3, "Order completed, service opened", true},
      {4, "Order deduction", false},  {7, "Order status updated", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // One payment serves all the cases, so what the previous status left in the view must go
    // first.
    view.bars.clear();
    view.returnedHome.clear();
    panel.script(
        Json::array({{{"path", "/api/v1/user/order/check"}, {"json", {{"data", c.status}}}}}));
    EXPECT_EQ(await(payment->checkPaymentStatus(false)), c.status);
    EXPECT_EQ(view.bars.value(0), QString::fromUtf8(c.message));
    if (c.completes) {
      ASSERT_TRUE(waitUntil([&] { return !view.returnedHome.isEmpty(); }));
      EXPECT_EQ(view.returnedHome[0],
                QStringLiteral("Success! Subscription configuration updated"));
    } else {
      // Three times the 10 ms delay, so a return that was wrongly scheduled would have arrived
      // before the check.
      spinFor(30ms);
      EXPECT_TRUE(view.returnedHome.isEmpty());
    }
  }
  panel.script(Json::array(
      {{{"path", "/api/v1/user/order/check"}, {"status", 500}, {"json", {{"message", ""}}}}}));
  view.bars.clear();
  // -1 lies outside the status codes, so a caller can tell a failed check from an order's state.
  EXPECT_EQ(await(payment->checkPaymentStatus(true)), -1);
  ASSERT_EQ(view.bars.size(), 1);
  EXPECT_TRUE(view.bars[0].startsWith(QStringLiteral("Failed to check order status: ")));
}

TEST_F(OrderPaymentFlow, BackOnAnUnpaidOrderAsksToCancel) {
  const auto payment = openOrder();
  const QString tradeNo = payment->order().tradeNo;
  // Declining the question keeps the user on the page and leaves the order unpaid; only the second
  // answer cancels it on the panel.
  view.cancelAnswer = false;
  EXPECT_FALSE(await(payment->canLeave()));
  EXPECT_EQ(view.cancelQuestions, 1);
  EXPECT_EQ(statusOf(tradeNo), 0);
  view.cancelAnswer = true;
  EXPECT_TRUE(await(payment->canLeave()));
  EXPECT_EQ(statusOf(tradeNo), 2);
  EXPECT_TRUE(view.bars.contains(QStringLiteral("Order canceled")));
  // canLeave only gives permission to leave. The flow does not close the page itself here, unlike
  // in cancelCurrentOrder.
  EXPECT_EQ(view.closedWith, std::nullopt);
}

TEST_F(OrderPaymentFlow, BackOnAPaidOrderLeavesAtOnce) {
  const auto payment = openOrder();
  payment->select(payment->paymentMethods()[0]);
  await(payment->payOrder());
  // openOrder loaded the detail while the order was still unpaid. After the refresh it holds
  // status 3, and canLeave then has nothing to ask.
  await(payment->refresh());
  EXPECT_EQ(payment->orderDetail()->status, 3);
  EXPECT_TRUE(await(payment->canLeave()));
  EXPECT_EQ(view.cancelQuestions, 0);
}

TEST_F(OrderPaymentFlow, CancelCurrentOrderClosesThePageWithFalse) {
  const auto payment = openOrder();
  EXPECT_TRUE(await(payment->cancelCurrentOrder()));
  EXPECT_TRUE(view.bars.contains(QStringLiteral("Order canceled")));
  // The page closes only after a delay, so it may still be open when cancelCurrentOrder returns.
  ASSERT_TRUE(waitUntil([&] { return view.closedWith.has_value(); }));
  EXPECT_EQ(view.closedWith, false);
  // The order is already canceled, so the panel refuses. Its own text follows the English prefix
  // untranslated.
  EXPECT_FALSE(await(payment->cancelCurrentOrder()));
  EXPECT_EQ(view.bars.last(), QStringLiteral("Failed to cancel order: 只可以取消待支付订单"));
}

TEST_F(OrderPaymentFlow, PlanChangeAsksFirstAndDismissalStopsQuietly) {
  // Type 3 makes the order a plan change. The script must be in place before openOrder, because
  // start() loads the detail. The view's answer is left empty, which counts as a dismissal.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/order/detail"},
        {"json",
         {{"data", {{"trade_no", "Q1"}, {"type", 3}, {"total_amount", 1000}, {"status", 0}}}}}}}));
  const auto payment = openOrder();
  payment->select(payment->paymentMethods()[0]);
  await(payment->payOrder());
  ASSERT_EQ(view.planChangeQuestions.size(), 1);
  EXPECT_TRUE(view.planChangeQuestions[0].contains(QStringLiteral("replaced by the new plan")));
  EXPECT_TRUE(view.bars.isEmpty());
  // The question comes before the checkout request, so a dismissal leaves the panel untouched.
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/checkout")).size(), 0u);
}

TEST_F(OrderPaymentFlow, RefreshGateWaitsOneAndAHalfSeconds) {
  const auto payment = openOrder();
  await(payment->refresh());
  EXPECT_EQ(view.bars.last(), QStringLiteral("Refresh successful"));
  // 1200 ms of the 1500 are left, shown as 1 because the seconds are cut to whole ones. After 500
  // ms more, 700 ms are left and the text says 0, though the refresh is still refused.
  now += 300ms;
  await(payment->refresh());
  EXPECT_EQ(view.bars.last(), QStringLiteral("Please wait 1 seconds before refreshing"));
  now += 500ms;
  await(payment->refresh());
  EXPECT_EQ(view.bars.last(), QStringLiteral("Please wait 0 seconds before refreshing"));
  // Exactly 1500 ms after the first refresh, which is enough. The refused attempts did not restart
  // the wait; counted from the last of them, only 700 ms would have passed.
  now += 700ms;
  await(payment->refresh());
  EXPECT_EQ(view.bars.last(), QStringLiteral("Refresh successful"));
}

TEST_F(OrderPaymentFlow, StatusCheckDuringCheckoutAnswersWithoutThePanel) {
  const auto payment = openOrder();
  payment->select(payment->paymentMethods()[2]);
  // The delay keeps the checkout open long enough for the status check to run in the middle of it.
  panel.script(Json::array({{{"path", "/api/v1/user/order/checkout"},
                             {"delay", 0.3},
                             {"json", {{"type", 0}, {"data", "c"}}}}}));
  // A QCoro task starts running when it is called and returns at its first suspension, so isPaying
  // is already true on the next line.
  QCoro::Task<> paying = payment->payOrder();
  ASSERT_TRUE(payment->isPaying());
  EXPECT_EQ(await(payment->checkPaymentStatus(true)), -1);
  // The checkout must finish before the test ends, as it still uses the payment. The request count
  // is then taken over the whole run.
  await(std::move(paying));
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/check")).size(), 0u);
}

}  // namespace
