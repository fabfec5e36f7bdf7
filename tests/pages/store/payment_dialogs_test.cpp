/*
 * Runs the QR payment dialog inside an overlay host and checks how it reacts to order statuses,
 * cancelling and being closed. The dialog reaches the outside through its callbacks; here they
 * count calls, record texts and take answers from fields of the fixture. A test therefore sets the
 * scripted answers first, presses a button, and then waits for a counter, a bar or the route count
 * to change. The countdown is driven by hand through tick().
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <QCoroTimer>

#include "controls/overlay_host.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/store/notice_box.h"
#include "pages/store/qr_payment_dialog.h"
#include "state/provider_container.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// A QR dialog on a window's overlays whose status checks answer from a script.
class QrDialogTest : public testing::Test {
 protected:
  QrDialogTest() {
    loadMessages(*parseLocale(QStringLiteral("en")));
    window.resize(800, 700);
    window.show();
  }

  // The trade number is fixed to Q1, which the recorded checks repeat. Passing nullopt as data
  // opens the dialog without a payment code.
  QrPaymentDialog* open(bool qr, std::optional<QString> data = QStringLiteral("pay:1")) {
    QrPaymentDialog::Callbacks callbacks;
    callbacks.onPaid = [this] { ++paid; };
    callbacks.onCancel = [this]() -> QCoro::Task<bool> {
      ++cancelled;
      co_return true;
    };
    // The check is recorded before the delay and its status is taken after it, so an emptied
    // script shows that a delayed check ran to its end. With no status left the answer is -1.
    callbacks.onCheckStatus = [this](QString tradeNo, bool silent) -> QCoro::Task<qint64> {
      checks.append(tradeNo + (silent ? QStringLiteral(" silent") : QString()));
      if (checkDelay > 0ms) co_await QCoro::sleepFor(checkDelay);
      co_return statuses.isEmpty() ? -1 : statuses.takeFirst();
    };
    callbacks.showBar = [this](QString text) { bars.append(text); };
    callbacks.confirmCancel = [this]() -> QCoro::Task<std::optional<bool>> {
      ++cancelQuestions;
      co_return cancelAnswer;
    };
    // The countdown's own timer never fires here: the test ticks it.
    auto* dialog =
        new QrPaymentDialog(QStringLiteral("Q1"), qr, std::move(data), std::move(callbacks), 1h);
    shown.push_back(host.openDialog(dialog, &window));
    return dialog;
  }

  static QPushButton* button(QrPaymentDialog* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QLatin1String(name));
  }
  // The status line, or the box of the last check's message when that shows.
  static QString status(QrPaymentDialog* dialog) {
    // The message box wins over the status line when both could show. With both hidden the result
    // is empty, which a test can compare with QString().
    auto* box = dialog->findChild<NoticeBox*>(QStringLiteral("statusMessage"));
    if (box->isVisible()) return box->label()->text();
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("status"));
    return label->isVisible() ? label->text() : QString();
  }

  QWidget window;
  ProviderContainer container;
  // Declared after the window and the container because it refers to both: members are destroyed
  // in reverse order, so the host goes before them.
  OverlayHost host{&window, container};
  std::vector<QCoro::Task<std::optional<QVariant>>> shown;
  std::chrono::milliseconds checkDelay{0};
  QList<qint64> statuses;
  QStringList checks;
  QStringList bars;
  int paid = 0;
  int cancelled = 0;
  int cancelQuestions = 0;
  std::optional<bool> cancelAnswer;
};

TEST_F(QrDialogTest, FirstPaidPressLocksTheButtonForTenTicks) {
  QrPaymentDialog* dialog = open(true);
  QPushButton* paidButton = button(dialog, "iHavePaid");
  EXPECT_TRUE(paidButton->isEnabled());
  EXPECT_EQ(paidButton->text(), QStringLiteral("I have paid"));
  EXPECT_EQ(status(dialog), QStringLiteral("After scanning the QR code, click \"I have paid\""));
  EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("qrCode"))->pixmap().width() > 0);

  // Lets the first layout settle, so that the width taken next is the one the countdown must keep.
  spinFor(20ms);
  const int width = dialog->width();
  statuses = {0};
  paidButton->click();
  ASSERT_TRUE(waitUntil([&] { return status(dialog) == QStringLiteral("Order to be paid"); }));
  EXPECT_EQ(checks, QStringList{QStringLiteral("Q1 silent")});
  // The first pass reads 10 before a tick has happened, and the pass with 1 left makes the tenth
  // tick. After that tick the plain label and the enabled button are expected.
  for (int left = 10; left >= 1; --left) {
    EXPECT_EQ(paidButton->text(), QStringLiteral("I have paid (%1s)").arg(left));
    EXPECT_FALSE(paidButton->isEnabled());
    spinFor(5ms);
    EXPECT_EQ(dialog->width(), width) << "the countdown does not widen the dialog";
    dialog->tick();
  }
  EXPECT_EQ(paidButton->text(), QStringLiteral("I have paid"));
  EXPECT_TRUE(paidButton->isEnabled());

  // Later presses check at once and do not lock again.
  statuses = {3};
  paidButton->click();
  ASSERT_TRUE(waitUntil([&] { return paid == 1; }));
  EXPECT_EQ(host.routeCount(), 0);
  // Gives a second onPaid call time to arrive; the count must still be 1 afterwards.
  spinFor(20ms);
  EXPECT_EQ(paid, 1);
}

TEST_F(QrDialogTest, PaidPressOutcomesByStatus) {
  struct Case {
    qint64 status;
    const char* bar;
    bool closes;
  };
  const Case cases[] = {{2, "Order canceled", true},
                        {4, "Order deduction", false},
                        {-1, "Order status updated", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    bars.clear();
    QrPaymentDialog* dialog = open(false, std::nullopt);
    statuses = {c.status};
    button(dialog, "iHavePaid")->click();
    ASSERT_TRUE(waitUntil([&] { return !bars.isEmpty(); }));
    EXPECT_EQ(bars, QStringList{QString::fromUtf8(c.bar)});
    spinFor(20ms);
    EXPECT_EQ(host.routeCount(), c.closes ? 0 : 1);
    // A dialog that stays open is closed by hand, or the next case would start with one route too
    // many and its expected count of 1 would read 2.
    if (!c.closes) host.back();
    ASSERT_TRUE(waitUntil([&] { return host.routeCount() == 0; }));
  }
  EXPECT_EQ(paid, 0);
}

// Statuses 2 and 0 both lead to the cancel question. Answering false keeps the dialog and frees
// both buttons, while true calls onCancel and closes it. Status 1 goes to onPaid without asking,
// so the questions stay at 2.
TEST_F(QrDialogTest, ThinkAgainOffersToCancelAnUnpaidOrder) {
  QrPaymentDialog* dialog = open(false, std::nullopt);
  EXPECT_EQ(status(dialog), QString());
  EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("notice")));
  statuses = {2};
  cancelAnswer = false;
  button(dialog, "thinkAgain")->click();
  ASSERT_TRUE(waitUntil([&] { return cancelQuestions == 1; }));
  spinFor(20ms);
  EXPECT_EQ(host.routeCount(), 1);
  EXPECT_TRUE(button(dialog, "thinkAgain")->isEnabled());
  EXPECT_TRUE(button(dialog, "iHavePaid")->isEnabled());

  statuses = {0};
  cancelAnswer = true;
  button(dialog, "thinkAgain")->click();
  ASSERT_TRUE(waitUntil([&] { return cancelled == 1; }));
  EXPECT_EQ(host.routeCount(), 0);

  QrPaymentDialog* again = open(false, std::nullopt);
  statuses = {1};
  button(again, "thinkAgain")->click();
  ASSERT_TRUE(waitUntil([&] { return paid == 1; }));
  EXPECT_EQ(cancelQuestions, 2);
}

TEST_F(QrDialogTest, ClosingWhileACheckRunsDropsItsAnswer) {
  QrPaymentDialog* dialog = open(true);
  checkDelay = 100ms;
  statuses = {2};
  button(dialog, "iHavePaid")->click();
  // Goes back while the check still sleeps for its 100 ms. The 200 ms spin below outlasts it, so
  // the status is taken after the dialog has closed. Had the answer been used, status 2 would have
  // shown the bar "Order canceled".
  host.back();
  ASSERT_TRUE(waitUntil([&] { return host.routeCount() == 0; }));
  spinFor(200ms);
  EXPECT_TRUE(statuses.isEmpty());
  EXPECT_TRUE(bars.isEmpty());
  EXPECT_EQ(paid, 0);
}

}  // namespace
