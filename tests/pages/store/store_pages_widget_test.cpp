#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "controls/message_queue.h"
#include "controls/theme.h"
#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/orders_page.h"
#include "pages/store/plan_detail_page.h"
#include "pages/store/plan_grid.h"
#include "pages/store/plans_page.h"
#include "panel/account_providers.h"
#include "proxy_pages_fixture.h"
#include "pull_down.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The texts a box shows, in the order its labels were made, one space apart.
QString labelTexts(const QWidget* box) {
  QStringList texts;
  for (const QLabel* label : box->findChildren<QLabel*>())
    if (label->isVisibleTo(box) && !label->text().isEmpty()) texts << label->text();
  return texts.join(u' ');
}

// The store pages shown in a window over the stand-in panel, signed in as the demo account.
class StorePagesTest : public ProxyPagesTest {
 protected:
  StorePagesTest() {
    loadMessages(*parseLocale(QStringLiteral("en")));
    panel.setApiBaseUrl(fakePanel.apiBase());
    panel.setAuthToken(QStringLiteral("demo-token"));
    container.notifier(currencySymbolProvider).setState(QStringLiteral("¥"));
  }

  template <typename T>
  T* child(QWidget* page, const QString& name) {
    return page->findChild<T*>(name);
  }

  QString shownMessage() {
    const CommonMessage* shown = overlay->messages().shown();
    return shown ? shown->text : QString();
  }

  OrderPaymentPage* openPayment() {
    const QString tradeNo = await(panel.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
    auto* page = new OrderPaymentPage(context, {tradeNo, QStringLiteral("DEMO15"), 1200, 1000},
                                      [this](const QUrl& url) {
                                        opened.append(url);
                                        return true;
                                      });
    pushed.push_back(navigator->pushPage(page));
    return page;
  }

  FakePanel fakePanel;
  QList<QUrl> opened;
  std::vector<QCoro::Task<std::optional<QVariant>>> pushed;
};

TEST_F(StorePagesTest, PaymentPageShowsTheCardAndPricesTheChosenMethod) {
  OrderPaymentPage* page = openPayment();
  ASSERT_TRUE(waitUntil(
      [&] { return page->payment().orderDetail().has_value() && !page->payment().isLoading(); }));
  QPushButton* payNow = child<QPushButton>(page, QStringLiteral("payNow"));
  EXPECT_EQ(payNow->text(), QStringLiteral("Pay now ¥10.00"));
  EXPECT_FALSE(payNow->isEnabled());
  const auto cardTexts = [&] {
    QStringList texts;
    for (QLabel* label : child<QWidget>(page, QStringLiteral("orderCard"))->findChildren<QLabel*>())
      if (!label->isHidden()) texts.append(label->text());
    return texts;
  };
  // Rows laid into a shown card show on the next turn of the event loop.
  ASSERT_TRUE(waitUntil([&] { return cardTexts().contains(QStringLiteral("DEMO15")); }));
  const QStringList card = cardTexts();
  EXPECT_TRUE(card.contains(QStringLiteral("¥12.00")));
  EXPECT_TRUE(card.contains(QStringLiteral("Amount to pay:")));
  EXPECT_TRUE(card.contains(QStringLiteral("Waiting payment")));

  child<QPushButton>(page, QStringLiteral("method2"))->click();
  ASSERT_TRUE(waitUntil([&] {
    return child<QPushButton>(page, QStringLiteral("payNow"))->text() ==
           QStringLiteral("Pay now ¥11.00");
  }));
  EXPECT_TRUE(child<QPushButton>(page, QStringLiteral("payNow"))->isEnabled());
  EXPECT_TRUE(labelTexts(child<QPushButton>(page, QStringLiteral("method2")))
                  .contains(QStringLiteral("Handling amount:¥1.00")));
}

TEST_F(StorePagesTest, BackOnAnUnpaidOrderAsksAndReturnKeepsThePage) {
  OrderPaymentPage* page = openPayment();
  const QString tradeNo = page->payment().order().tradeNo;
  ASSERT_TRUE(waitUntil(
      [&] { return page->payment().orderDetail().has_value() && !page->payment().isLoading(); }));
  navigator->back();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  QWidget* dialog = overlay->topRoute()->content();
  dialog->findChild<QPushButton*>(QStringLiteral("refuse"))->click();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 0; }));
  spinFor(50ms);
  EXPECT_EQ(navigator->depth(), 1);

  navigator->back();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  overlay->topRoute()->content()->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
  ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 0; }));
  EXPECT_EQ(await(panel.checkOrderStatus(tradeNo)), 2);
}

TEST_F(StorePagesTest, ExternalPaymentOpensTheBrowserAndTheConfirmationDialog) {
  OrderPaymentPage* page = openPayment();
  ASSERT_TRUE(waitUntil([&] { return !page->payment().isLoading(); }));
  child<QPushButton>(page, QStringLiteral("method3"))->click();
  ASSERT_TRUE(
      waitUntil([&] { return child<QPushButton>(page, QStringLiteral("payNow"))->isEnabled(); }));
  child<QPushButton>(page, QStringLiteral("payNow"))->click();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].path(), QStringLiteral("/pay/page"));
  EXPECT_TRUE(overlay->topRoute()->content()->findChild<QPushButton*>(QStringLiteral("iHavePaid")));
}

TEST_F(StorePagesTest, PlanDetailOffersTheResetWhenEligibleAndLaysOutByWidth) {
  Plan plan;
  plan.id = 1;
  plan.name = QStringLiteral("Demo");
  plan.renew = true;
  plan.monthPrice = 1000;
  plan.yearPrice = 10000;
  plan.resetPrice = 300;
  SubscribeInfo subscription;
  subscription.plan.id = 1;
  subscription.expiredAt = QDateTime::currentSecsSinceEpoch() + 86400;
  subscription.transferEnable = 100;
  subscription.u = 90;
  container.notifier(subscribeInfoProvider).setState(subscription);
  auto* page = new PlanDetailPage(context, plan, true);
  pushed.push_back(navigator->pushPage(page));
  spinFor(20ms);
  QPushButton* reset = child<QPushButton>(page, QStringLiteral("period_reset_price"));
  ASSERT_TRUE(reset);
  EXPECT_TRUE(reset->isChecked());
  EXPECT_TRUE(child<QLabel>(page, QStringLiteral("periodNotice"))
                  ->text()
                  .startsWith(QStringLiteral("Traffic reset package")));

  // The subscription ends up not eligible: the reset goes, the first period is chosen.
  subscription.u = 10;
  container.notifier(subscribeInfoProvider).setState(subscription);
  spinFor(20ms);
  EXPECT_FALSE(child<QPushButton>(page, QStringLiteral("period_reset_price")));
  EXPECT_TRUE(child<QPushButton>(page, QStringLiteral("period_month_price"))->isChecked());
  EXPECT_FALSE(child<QLabel>(page, QStringLiteral("periodNotice"))->isVisible());

  window.resize(500, 700);
  spinFor(50ms);
  EXPECT_EQ(child<QPushButton>(page, QStringLiteral("period_month_price"))->height(), 70);
  window.resize(900, 700);
  spinFor(50ms);
  EXPECT_EQ(child<QPushButton>(page, QStringLiteral("period_month_price"))->height(), 75);
}

// The header and the total card as the plan detail writes them: the device limit "None" when the
// plan sets none, and with a coupon its discount and the price it leaves.
TEST_F(StorePagesTest, PlanDetailTextsWithAndWithoutACoupon) {
  Plan plan;
  plan.id = 1;
  plan.name = QStringLiteral("Demo");
  plan.transferEnable = 100;
  plan.monthPrice = 1000;
  auto* page = new PlanDetailPage(context, plan, false);
  pushed.push_back(navigator->pushPage(page));
  ASSERT_TRUE(waitUntil([&] { return child<QWidget>(page, "paymentTotal")->isVisible(); }));
  EXPECT_EQ(child<QLabel>(page, "planLimits")->text(), "Traffic:100GB  |  Device:None");
  EXPECT_EQ(labelTexts(child<QWidget>(page, "paymentTotal")),
            "Package period: Monthly Original price: ¥10.00 Amount to pay: ¥10.00");

  child<QLineEdit>(page, "couponCode")->setText("DEMO15");
  child<QPushButton>(page, "checkCoupon")->click();
  ASSERT_TRUE(waitUntil([&] { return child<QWidget>(page, "appliedCoupon")->isVisible(); }));
  spinFor(20ms);
  EXPECT_EQ(labelTexts(child<QWidget>(page, "appliedCoupon")), "Demo 15% off Sale:8.5折");
  EXPECT_EQ(labelTexts(child<QWidget>(page, "paymentTotal")),
            "Package period: Monthly Original price: ¥10.00 Sale: 8.5折 Sale back: ¥8.50 "
            "Amount to pay: ¥8.50");

  plan.deviceLimit = 3;
  auto* limited = new PlanDetailPage(context, plan, false);
  pushed.push_back(navigator->pushPage(limited));
  EXPECT_EQ(child<QLabel>(limited, "planLimits")->text(), "Traffic:100GB  |  Device:3");
}

TEST_F(StorePagesTest, PlanFiltersShowWhichOneIsSelected) {
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  auto* page = new PlansPage(context);
  show(page);
  auto* all = child<QPushButton>(page, "filter_all");
  auto* periodic = child<QPushButton>(page, "filter_periodic");
  ASSERT_TRUE(all && periodic);
  ASSERT_TRUE(waitUntil([&] { return periodic->isVisible(); }));
  EXPECT_TRUE(all->isChecked());
  QTest::mouseClick(periodic, Qt::LeftButton);
  EXPECT_EQ(page->state().selectedFilter(), PlanFilter::periodic);
  EXPECT_TRUE(periodic->isChecked());
  EXPECT_FALSE(all->isChecked());
  QTest::mouseMove(page, QPoint(1, 1));
  const auto fill = [](QPushButton* segment) {
    const QImage image = segment->grab().toImage();
    return image.pixelColor(8, image.height() / 2);
  };
  EXPECT_NE(fill(periodic), fill(all));
  EXPECT_EQ(fill(all), fill(child<QPushButton>(page, "filter_onetime")));
}

// Each filter's list loads the plans again when the wheel pulls it down, also one without plans.
TEST_F(StorePagesTest, EveryPlanFilterLoadsAgainWhenPulledDown) {
  auto* page = new PlansPage(context);
  show(page);
  const QString path = QStringLiteral("/api/v1/user/plan/fetch");
  const char* filters[] = {"filter_all", "filter_periodic", "filter_onetime"};
  for (int index = 0; index < 3; ++index) {
    auto* filter = child<QPushButton>(page, QString::fromLatin1(filters[index]));
    ASSERT_TRUE(waitUntil([&] { return filter->isVisible(); }));
    QTest::mouseClick(filter, Qt::LeftButton);
    ASSERT_EQ(page->state().selectedFilter(), PlanFilter(index));
    PlanGrid* grid = nullptr;
    for (PlanGrid* shown : page->findChildren<PlanGrid*>())
      if (shown->isVisible()) grid = shown;
    ASSERT_NE(grid, nullptr) << filters[index];
    const size_t before = fakePanel.requestsTo(path).size();
    pullDown(*grid);
    EXPECT_TRUE(waitUntil([&] { return fakePanel.requestsTo(path).size() == before + 1; }))
        << filters[index];
  }
}

// The orders page that the refusal opens has no Refresh action: pulling its list down reloads it.
TEST_F(StorePagesTest, AnUnpaidOrderRefusalOffersTheOrders) {
  await(panel.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
  fakePanel.script(Json::array({{{"path", "/api/v1/user/order/save"},
                                 {"json", {{"message", "您有未付款的订单，请先支付或取消"}}}}}));
  Plan plan;
  plan.id = 1;
  plan.monthPrice = 1000;
  auto* page = new PlanDetailPage(context, plan);
  pushed.push_back(navigator->pushPage(page));
  spinFor(20ms);
  child<QPushButton>(page, QStringLiteral("buyNow"))->click();
  ASSERT_TRUE(waitUntil([&] { return overlay->messages().shown() != nullptr; }));
  const CommonMessage* shown = overlay->messages().shown();
  EXPECT_EQ(shown->text, QStringLiteral("您有未付款的订单，请先支付或取消"));
  ASSERT_TRUE(shown->action);
  EXPECT_EQ(shown->action->label, QStringLiteral("Orders"));
  overlay->messages().runAction();
  ASSERT_TRUE(waitUntil([&] { return window.findChild<OrdersPage*>() != nullptr; }));
  auto* orders = window.findChild<OrdersPage*>();
  auto* list = orders->findChild<QListView*>();
  ASSERT_TRUE(waitUntil([&] { return list->isVisible() && orders->state().orders().size() == 1; }));
  const QString path = QStringLiteral("/api/v1/user/order/fetch");
  ASSERT_EQ(fakePanel.requestsTo(path).size(), 1u);
  pullDown(*list);
  EXPECT_TRUE(waitUntil([&] { return fakePanel.requestsTo(path).size() == 2u; }));
  EXPECT_TRUE(waitUntil([&] { return list->isVisible(); }));
}

}  // namespace
