#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "controls/message_queue.h"
#include "controls/stack_slide.h"
#include "controls/theme.h"
#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "pages/store/order_card_delegate.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/orders_page.h"
#include "pages/store/payment_method_tile.h"
#include "pages/store/payment_web_page.h"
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
  // Visibility is asked relative to the box, so a label counts even if an ancestor of the box is
  // hidden, but not if it or something between it and the box is.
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
    // Gives null when no child has the name, which tests also use to prove that a widget is gone.
    // Pages rebuild some children, so looking one up again is better than keeping its pointer
    // across a change.
    return page->findChild<T*>(name);
  }

  // The bar shown at the foot of a page, or null.
  const CommonMessage* pageBar() const { return overlay->pageMessages().shown(); }

  OrderPaymentPage* openPayment() {
    // The order is saved first, so the page opens on a real unpaid order of the panel. Of the
    // amounts handed to the page, 1200 appears as ¥12.00 in the card and 1000 as ¥10.00 on the pay
    // button.
    const QString tradeNo = await(panel.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
    auto* page = new OrderPaymentPage(context, {tradeNo, QStringLiteral("DEMO15"), 1200, 1000},
                                      [this](const QUrl& url) {
                                        // Records the address and reports whether a browser
                                        // opened. Setting browserOpens to false plays a system
                                        // without one.
                                        opened.append(url);
                                        return browserOpens;
                                      });
    pushed.push_back(navigator->pushPage(page));
    return page;
  }

  // Opens a new order's payment page and pays with the stand-in's web payment: the system's
  // opener gets the payment address first.
  void payByWebPayment() {
    // ASSERT macros return from the function they stand in, so this helper returns void and its
    // callers wrap it in ASSERT_NO_FATAL_FAILURE. Without the wrapper a test would go on after a
    // failed step.
    OrderPaymentPage* page = openPayment();
    ASSERT_TRUE(waitUntil([&] { return !page->payment().isLoading(); }));
    child<QPushButton>(page, QStringLiteral("method3"))->click();
    // The button is looked up on each poll, since choosing a method rebuilds the page's controls
    // and a pointer taken earlier might no longer be valid.
    ASSERT_TRUE(
        waitUntil([&] { return child<QPushButton>(page, QStringLiteral("payNow"))->isEnabled(); }));
    child<QPushButton>(page, QStringLiteral("payNow"))->click();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0].path(), QStringLiteral("/pay/page"));
  }

  FakePanel fakePanel;
  QList<QUrl> opened;
  bool browserOpens = true;
  std::vector<QCoro::Task<std::optional<QVariant>>> pushed;
};

TEST_F(StorePagesTest, PaymentPageShowsTheCardAndPricesTheChosenMethod) {
  OrderPaymentPage* page = openPayment();
  ASSERT_TRUE(waitUntil(
      [&] { return page->payment().orderDetail().has_value() && !page->payment().isLoading(); }));
  // With no method chosen the button already names the price but cannot be pressed.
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

  // This method adds a handling amount: 1000 plus 100 is 1100, so the button must change from
  // ¥10.00 to ¥11.00.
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
  // Copied now, because the page may be gone by the time the panel is asked about the order at the
  // end.
  const QString tradeNo = page->payment().order().tradeNo;
  ASSERT_TRUE(waitUntil(
      [&] { return page->payment().orderDetail().has_value() && !page->payment().isLoading(); }));
  navigator->back();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  QWidget* dialog = overlay->topRoute()->content();
  dialog->findChild<QPushButton*>(QStringLiteral("refuse"))->click();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 0; }));
  // Leaves time for a mistaken pop to happen before the depth is checked.
  spinFor(50ms);
  EXPECT_EQ(navigator->depth(), 1);

  navigator->back();
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  // The second back opened a new dialog, so its button is taken from the route now on top and not
  // from the earlier pointer.
  overlay->topRoute()->content()->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
  ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 0; }));
  // Asks the panel itself: confirming must have cancelled the order there (status 2), not just
  // closed the page.
  EXPECT_EQ(await(panel.checkOrderStatus(tradeNo)), 2);
}

TEST_F(StorePagesTest, ExternalPaymentOpensTheBrowserAndTheConfirmationDialog) {
  ASSERT_NO_FATAL_FAILURE(payByWebPayment());
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  EXPECT_TRUE(overlay->topRoute()->content()->findChild<QPushButton*>(QStringLiteral("iHavePaid")));
}

// Run as root, the payment address goes only to the system's opener unless the user set the
// sandbox switch: where no browser opens, no in-app page shows and the confirmation dialog comes
// with the reason.
TEST_F(StorePagesTest, AsRootWithoutTheSandboxSwitchThePaymentGoesOnlyOutside) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root is refused web pages";
  // The environment belongs to the whole process, so a switch set by another test would still be
  // in force here and change the outcome.
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  browserOpens = false;
  ASSERT_NO_FATAL_FAILURE(payByWebPayment());
  ASSERT_TRUE(waitUntil([&] { return overlay->routeCount() == 1; }));
  EXPECT_TRUE(overlay->topRoute()->content()->findChild<QPushButton*>(QStringLiteral("iHavePaid")));
  EXPECT_EQ(navigator->depth(), 1);
  // Searches from the top-level window, so a web page placed outside the navigator's stack would
  // be found too.
  EXPECT_EQ(area->window()->findChild<PaymentWebPage*>(), nullptr);
  // The dialog and the bar need not arrive together, so the bar gets its own wait.
  EXPECT_TRUE(waitUntil([&] {
    return pageBar() && pageBar()->text == QStringLiteral(
                                               "Failed to open payment page: Web pages "
                                               "are not shown while the app runs as "
                                               "the root user.");
  }));
}

// With the switch set, root's in-app payment page shows the provider's page.
TEST_F(StorePagesTest, AsRootWithTheSandboxSwitchTheInAppPaymentPageShows) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root is refused web pages";
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  browserOpens = false;
  ASSERT_NO_FATAL_FAILURE(payByWebPayment());
  PaymentWebPage* web = nullptr;
  // The assignment inside the condition is intended: the wait ends when a page is found, and the
  // pointer stays in web for the checks below.
  ASSERT_TRUE(waitUntil([&] { return (web = area->window()->findChild<PaymentWebPage*>()); }));
  ASSERT_NE(web->view(), nullptr) << web->errorText().value_or(QString()).toStdString();
  // Both the path and the loading state are needed, since the address can change before the page
  // has finished loading.
  EXPECT_TRUE(waitUntil(
      [&] {
        return web->view()->url().path() == QStringLiteral("/pay/page") &&
               !web->view()->isLoading();
      },
      20s));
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
  // The page goes by the real time here, so the expiry is set a day ahead of the current second.
  // With 90 of 100 used, the subscription is eligible for the reset.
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
  // Now 10 of 100 is used, below the 80 % limit, and the open page has to follow the provider
  // without being opened again.
  container.notifier(subscribeInfoProvider).setState(subscription);
  spinFor(20ms);
  // The button must be gone from the page, not merely hidden, as the lookup finds hidden children
  // too.
  EXPECT_FALSE(child<QPushButton>(page, QStringLiteral("period_reset_price")));
  EXPECT_TRUE(child<QPushButton>(page, QStringLiteral("period_month_price"))->isChecked());
  EXPECT_FALSE(child<QLabel>(page, QStringLiteral("periodNotice"))->isVisible());

  // The two widths lie on either side of the layout's switch, which shows in the height of a
  // period button: 70 at 500 wide and 75 at 900.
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

  // The coupon takes 15 % off, so 1000 becomes 850. The text 8.5折 states the same as tenths of the
  // price still to pay.
  child<QLineEdit>(page, "couponCode")->setText("DEMO15");
  child<QPushButton>(page, "checkCoupon")->click();
  ASSERT_TRUE(waitUntil([&] { return child<QWidget>(page, "appliedCoupon")->isVisible(); }));
  // Rows added to a card that is already shown become visible a turn later; reading at once could
  // miss the two sale rows.
  spinFor(20ms);
  EXPECT_EQ(labelTexts(child<QWidget>(page, "appliedCoupon")), "Demo 15% off Sale:8.5折");
  EXPECT_EQ(labelTexts(child<QWidget>(page, "paymentTotal")),
            "Package period: Monthly Original price: ¥10.00 Sale: 8.5折 Sale back: ¥8.50 "
            "Amount to pay: ¥8.50");

  // The limit is tested on a second page, and the lookup starts from that page because the first
  // one has a label of the same name.
  plan.deviceLimit = 3;
  auto* limited = new PlanDetailPage(context, plan, false);
  pushed.push_back(navigator->pushPage(limited));
  EXPECT_EQ(child<QLabel>(limited, "planLimits")->text(), "Traffic:100GB  |  Device:3");
}

TEST_F(StorePagesTest, PlanFiltersShowWhichOneIsSelected) {
  // The test compares painted colours, so the theme is set before the page is built.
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
  // Moves the pointer off the segment just clicked; a hover tint would otherwise make its colour
  // differ for the wrong reason.
  QTest::mouseMove(page, QPoint(1, 1));
  // Samples 8 pixels from the left edge at half height, to read the segment's fill and not its
  // text.
  const auto fill = [](QPushButton* segment) {
    const QImage image = segment->grab().toImage();
    return image.pixelColor(8, image.height() / 2);
  };
  EXPECT_NE(fill(periodic), fill(all));
  // Comparing the two unselected segments shows that the difference above comes from the
  // selection.
  EXPECT_EQ(fill(all), fill(child<QPushButton>(page, "filter_onetime")));
}

// Each filter's list loads the plans again when the wheel pulls it down, also one without plans.
TEST_F(StorePagesTest, EveryPlanFilterLoadsAgainWhenPulledDown) {
  auto* page = new PlansPage(context);
  show(page);
  const QString path = QStringLiteral("/api/v1/user/plan/fetch");
  // The index is also cast to PlanFilter, so these names must stay in the order of the enum.
  const char* filters[] = {"filter_all", "filter_periodic", "filter_onetime"};
  for (int index = 0; index < 3; ++index) {
    auto* filter = child<QPushButton>(page, QString::fromLatin1(filters[index]));
    ASSERT_TRUE(waitUntil([&] { return filter->isVisible(); }));
    QTest::mouseClick(filter, Qt::LeftButton);
    ASSERT_EQ(page->state().selectedFilter(), PlanFilter(index));
    // The page holds several grids, and the visible one belongs to the chosen filter.
    PlanGrid* grid = nullptr;
    for (PlanGrid* shown : page->findChildren<PlanGrid*>())
      if (shown->isVisible()) grid = shown;
    ASSERT_NE(grid, nullptr) << filters[index];
    // Counted afresh for each filter, since opening the page and the earlier pulls have already
    // made requests to this path.
    const size_t before = fakePanel.requestsTo(path).size();
    pullDown(*grid);
    EXPECT_TRUE(waitUntil([&] { return fakePanel.requestsTo(path).size() == before + 1; }))
        << filters[index];
  }
}

// The orders page that the refusal opens has no Refresh action: pulling its list down reloads it.
TEST_F(StorePagesTest, AnUnpaidOrderRefusalOffersTheOrders) {
  // This order is saved before the refusal is scripted; the other way round, this call would
  // receive the scripted answer meant for the Buy button.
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
  ASSERT_TRUE(waitUntil([&] { return pageBar() != nullptr; }));
  const CommonMessage* shown = pageBar();
  // The panel's own message is shown as it came, untranslated even though the app's texts are
  // English.
  EXPECT_EQ(shown->text, QStringLiteral("您有未付款的订单，请先支付或取消"));
  EXPECT_EQ(shown->tone, MessageTone::failure);
  EXPECT_EQ(shown->duration, 4s);
  // The bar must belong to the detail page, so that it stands at the foot of the page where Buy
  // was pressed.
  EXPECT_EQ(overlay->footOf(shown->page), page);
  ASSERT_TRUE(shown->action);
  EXPECT_EQ(shown->action->label, QStringLiteral("Orders"));
  // Runs the action as a tap on the bar's label would, which opens the orders page.
  overlay->pageMessages().runAction();
  ASSERT_TRUE(waitUntil([&] { return window.findChild<OrdersPage*>() != nullptr; }));
  auto* orders = window.findChild<OrdersPage*>();
  auto* list = orders->findChild<QListView*>();
  ASSERT_TRUE(waitUntil([&] { return list->isVisible() && orders->state().orders().size() == 1; }));
  const QString path = QStringLiteral("/api/v1/user/order/fetch");
  // Opening the page has fetched the orders exactly once, so a count of 2 after the pull can come
  // only from the pull.
  ASSERT_EQ(fakePanel.requestsTo(path).size(), 1u);
  pullDown(*list);
  EXPECT_TRUE(waitUntil([&] { return fakePanel.requestsTo(path).size() == 2u; }));
  EXPECT_TRUE(waitUntil([&] { return list->isVisible(); }));
}

// The order card: a band tinted by the status colour with the status chip, in the colours of
// the scheme the card is shown in (a dark scheme's primary for Pay, not the light one's).
TEST_F(StorePagesTest, OrderCardsTintTheirBandByStatusAndFollowTheScheme) {
  const QString unpaid = await(panel.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
  // The second order is paid by the checkout below. The rows' order is not assumed: the checks
  // read the status of the order in each row.
  const QString paid = await(panel.saveOrder(QStringLiteral("year_price"), 1, std::nullopt));
  await(panel.checkoutOrder(paid, 1));
  auto* page = new OrdersPage(context);
  show(page);
  auto* list = page->findChild<QAbstractItemView*>();
  ASSERT_TRUE(waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 2; }));
  const auto pixelAt = [&](QPoint at) { return list->viewport()->grab().toImage().pixelColor(at); };
  // Computes the colour expected where a translucent one lies over an opaque one. With alpha 0.12,
  // a channel of 0 over 1 gives 0 × 0.12 + 1 × 0.88 = 0.88.
  const auto blend = [](QColor over, QColor under, double alpha) {
    return QColor::fromRgbF(float(over.redF() * alpha + under.redF() * (1 - alpha)),
                            float(over.greenF() * alpha + under.greenF() * (1 - alpha)),
                            float(over.blueF() * alpha + under.blueF() * (1 - alpha)));
  };
  // Allows 3 steps per channel, since painting and this calculation may round differently.
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
  };
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    const ColorScheme scheme =
        generateColorScheme(0xFF1976D2, brightness, SchemeVariant::tonalSpot);
    // The same page is kept while the scheme changes, so a colour the delegate had stored from the
    // light pass would fail the dark one.
    applyApplicationTheme(scheme);
    list->viewport()->update();
    spinFor(20ms);
    // The band is tinted more strongly in the dark scheme, and these shares have to match what the
    // delegate paints.
    const double tint = brightness == Brightness::dark ? 0.22 : 0.12;
    const QColor card = QColor::fromRgba(scheme.surfaceContainer);
    const QList<Order> orders = page->state().orders();
    for (int row = 0; row < 2; ++row) {
      const QRect item = list->visualRect(list->model()->index(row, 0));
      // Inside the band, past its rounded corner: the status colour's tint over the card.
      const QColor band = pixelAt(item.topLeft() + QPoint(16 + 4, 14));
      const QColor status =
          QColor::fromRgba(orders[row].status == 0 ? scheme.tertiary : scheme.primary);
      EXPECT_TRUE(near(band, blend(status, card, tint)))
          << "row " << row << " " << band.name().toStdString();
    }
    // Finds the row that is still unpaid, as the Pay button is checked on that order.
    const int unpaidRow = orders[0].status == 0 ? 0 : 1;
    const QRect pay = OrderCardDelegate::payArea(
        orders[unpaidRow], list->visualRect(list->model()->index(unpaidRow, 0)), list->font());
    // The point is half the button's height from its left edge and 3 pixels down, which clears a
    // rounded corner and stays above the label.
    EXPECT_TRUE(near(pixelAt(pay.topLeft() + QPoint(pay.height() / 2, 3)),
                     QColor::fromRgba(scheme.primary)));
  }
  EXPECT_EQ(unpaid.isEmpty(), false);
}

// Cancelling an order turns a ring in its Cancel button, which takes no second tap meanwhile.
TEST_F(StorePagesTest, ACancellingOrderTakesNoSecondTap) {
  await(panel.saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
  // The delayed answer keeps the order in its cancelling state long enough for two pictures and a
  // second tap.
  fakePanel.script(Json::array(
      {{{"path", "/api/v1/user/order/cancel"}, {"delay", 1}, {"json", {{"data", true}}}}}));
  auto* page = new OrdersPage(context);
  show(page);
  auto* list = page->findChild<QAbstractItemView*>();
  ASSERT_TRUE(waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 1; }));
  const Order order = page->state().orders().value(0);
  // The card is painted by a delegate and has no button widget, so the place to click comes from
  // the delegate's own geometry.
  const QRect cancel = OrderCardDelegate::cancelArea(
      order, list->visualRect(list->model()->index(0, 0)), list->font());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cancel.center());
  // Checked straight after the click without waiting: the order has to be marked at once, or a
  // quick second tap could slip through.
  ASSERT_TRUE(page->state().isCancelling(order.tradeNo));
  const QImage first = list->viewport()->grab(cancel).toImage();
  spinFor(120ms);
  // The ring has turned.
  EXPECT_NE(list->viewport()->grab(cancel).toImage(), first);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cancel.center());
  // The bar appears when the delayed answer has arrived, hence the longer wait. The second tap
  // came earlier, so a request caused by it would be in the count below.
  ASSERT_TRUE(waitUntil([&] { return pageBar() != nullptr; }, 5s));
  EXPECT_EQ(pageBar()->text, QStringLiteral("Order canceled successfully"));
  EXPECT_EQ(fakePanel.requestsTo(QStringLiteral("/api/v1/user/order/cancel")).size(), 1u);
}

// A filter change slides the pager; a sideways drag over the list turns it too.
TEST_F(StorePagesTest, PlanFiltersSlideAndTurnWithASwipe) {
  auto* page = new PlansPage(context);
  show(page);
  auto* periodic = child<QPushButton>(page, "filter_periodic");
  ASSERT_TRUE(waitUntil([&] { return periodic->isVisible(); }));
  QTest::mouseClick(periodic, Qt::LeftButton);
  EXPECT_EQ(page->state().selectedFilter(), PlanFilter::periodic);
  auto* slide = page->findChild<StackSlide*>();
  ASSERT_NE(slide, nullptr);
  // Read directly after the click, while the slide is still under way; the filter state has
  // already changed by then.
  EXPECT_TRUE(slide->isRunning());
  ASSERT_TRUE(waitUntil([&] { return !slide->isRunning(); }));

  QWidget* viewport = page->grid(PlanFilter::periodic).viewport();
  // Starts 100 pixels right of the centre, which leaves room for a drag of 120 to the left.
  const QPoint start = viewport->rect().center() + QPoint(100, 0);
  QTest::mousePress(viewport, Qt::LeftButton, {}, start);
  // A move of 40 pixels must not turn the page. The drag then reaches 120 pixels sideways and 10
  // upwards, which still counts as sideways, and moves on to the next filter.
  QTest::mouseMove(viewport, start - QPoint(40, 0));
  EXPECT_EQ(page->state().selectedFilter(), PlanFilter::periodic);
  QTest::mouseMove(viewport, start - QPoint(120, 10));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(120, 10));
  EXPECT_EQ(page->state().selectedFilter(), PlanFilter::onetime);
  EXPECT_TRUE(child<QPushButton>(page, "filter_onetime")->isChecked());
  // Past the last page nothing turns; back to the right it turns back.
  QWidget* last = page->grid(PlanFilter::onetime).viewport();
  // The same drag to the left on the last page has no further page to turn to, so the filter must
  // stay.
  QTest::mousePress(last, Qt::LeftButton, {}, start);
  QTest::mouseMove(last, start - QPoint(120, 0));
  QTest::mouseRelease(last, Qt::LeftButton, {}, start - QPoint(120, 0));
  EXPECT_EQ(page->state().selectedFilter(), PlanFilter::onetime);
  // Starts where the last drag ended and moves 120 pixels to the right, which goes back one
  // filter.
  QTest::mousePress(last, Qt::LeftButton, {}, start - QPoint(120, 0));
  QTest::mouseMove(last, start);
  QTest::mouseRelease(last, Qt::LeftButton, {}, start);
  EXPECT_EQ(page->state().selectedFilter(), PlanFilter::periodic);
}

// The plan fetch answers a plan whose name is no text: Buy still opens its detail page, with the
// name's text form; a failed fetch is a bar in the error colour at the page's foot.
TEST_F(StorePagesTest, BuyOpensAPlanReadLeniently) {
  // Both answers are for the same path, and the query ties each to its plan. The first also
  // carries the price as text and the renew flag as a number.
  fakePanel.script(Json::array(
      {{{"path", "/api/v1/user/plan/fetch"},
        {"query", "id=1"},
        {"json", {{"data", {{"id", 1}, {"name", 2024}, {"month_price", "1000"}, {"renew", 1}}}}}},
       {{"path", "/api/v1/user/plan/fetch"},
        {"query", "id=2"},
        {"status", 500},
        {"json", {{"message", ""}}}}}));
  auto* page = new PlansPage(context);
  show(page);
  // The page's own load of the plans should be over before the details are requested.
  ASSERT_TRUE(waitUntil([&] { return !page->state().isLoading(); }));
  await(page->openPlanDetail(1));
  auto* detail = window.findChild<PlanDetailPage*>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->purchase().plan().name, QStringLiteral("2024"));
  // The price arrived as the text "1000" and must be read as the number 1000.
  EXPECT_EQ(detail->purchase().plan().monthPrice, 1000);
  await(page->openPlanDetail(2));
  ASSERT_NE(pageBar(), nullptr);
  EXPECT_TRUE(pageBar()->text.startsWith(QStringLiteral("Failed to get plan info: ")));
  EXPECT_EQ(pageBar()->tone, MessageTone::error);
  // The bar belongs to the plans page that made the request, although the first plan's detail page
  // was opened over it.
  EXPECT_EQ(pageBar()->page, page);
}

// The methods' "icon" pictures from the stand-in panel, 32 × 32 in their tiles.
TEST_F(StorePagesTest, PaymentMethodsShowTheirPictures) {
  OrderPaymentPage* page = openPayment();
  ASSERT_TRUE(waitUntil([&] { return !page->payment().isLoading(); }));
  // The pictures are fetched separately from the list of methods, so they get a wait of their own
  // after loading ends.
  ASSERT_TRUE(waitUntil([&] {
    const QList<PaymentMethodTile*> tiles = page->findChildren<PaymentMethodTile*>();
    return tiles.size() == 3 &&
           std::all_of(tiles.begin(), tiles.end(), [](auto* tile) { return tile->showsPicture(); });
  }));
  // A rebuild (a chosen method) shows them again at once.
  child<QPushButton>(page, QStringLiteral("method1"))->click();
  ASSERT_TRUE(waitUntil([&] { return page->payment().selectedMethod().has_value(); }));
  // The tiles are collected again because the rebuild may have replaced them. There is no wait
  // before the check, so a tile that had to fetch its picture anew would fail.
  for (PaymentMethodTile* tile : page->findChildren<PaymentMethodTile*>())
    EXPECT_TRUE(tile->showsPicture());
}

// Paid elsewhere (the Orders sheet) while the page lay hidden: shown again, the page reads the
// order's status now.
TEST_F(StorePagesTest, APaymentPageShownAgainShowsTheCurrentStatus) {
  OrderPaymentPage* page = openPayment();
  ASSERT_TRUE(waitUntil([&] { return page->payment().orderDetail().has_value(); }));
  EXPECT_EQ(page->payment().orderDetail()->status, 0);
  // Another page in front hides it, as another tab does.
  pushed.push_back(navigator->pushPage(new QLabel(QStringLiteral("in front"))));
  ASSERT_TRUE(waitUntil([&] { return !page->isVisible(); }));
  // Pays through the panel client, without the page being told.
  await(panel.checkoutOrder(page->payment().order().tradeNo, 1));
  spinFor(50ms);
  // While hidden the page must still hold the old status; this shows that the later change comes
  // from being shown again.
  EXPECT_EQ(page->payment().orderDetail()->status, 0);
  navigator->pop();
  ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
  // Showing the page starts a new request, so the paid status (3) arrives after the page is
  // already visible.
  ASSERT_TRUE(waitUntil([&] { return page->payment().orderDetail()->status == 3; }));
}

}  // namespace
