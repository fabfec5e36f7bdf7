/*
 * Follows a check-in from the press to the stored day, with no real panel behind it. CheckInPanel
 * supplies the services: answer() waits 50 ms, moves its clock past midnight, then throws or
 * returns a text. The CheckIn tests call CheckInAction directly and read its flags, message and
 * stored pairs, while checkInOutcome() puts the same action behind a CheckInCard and reads the
 * widgets. The services capture the panel's address, so the panel is declared first and outlives
 * the action.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>

#include <QLabel>
#include <QPushButton>

#include "pages/proxy/check_in_action.h"
#include "pages/proxy/check_in_card.h"
#include "panel/panel_error.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

struct CheckInPanel {
  int requests = 0;
  bool fail = false;
  QList<std::pair<QString, QString>> stored;
  // Thirty seconds before midnight: the 60 s added in answer() lead to 00:00:30 on 2025-05-07, so
  // a day taken before the request would differ from one taken after it.
  QDateTime clock = QDateTime(QDate(2025, 5, 6), QTime(23, 59, 30));

  QCoro::Task<QString> answer() {
    ++requests;
    co_await QCoro::sleepFor(50ms);
    // The answer arrives after midnight: the stored day is taken afterwards.
    clock = clock.addSecs(60);
    if (fail) throw PanelError(QStringLiteral("签到失败"));
    co_return QStringLiteral("签到成功");
  }

  CheckInAction::Services services() {
    CheckInAction::Services s;
    s.dailyCheckIn = [this] { return answer(); };
    s.storePreference = [this](QString key, QString value) { stored.append({key, value}); };
    s.now = [this] { return clock; };
    return s;
  }
};

TEST(CheckIn, KeyNamesTheAccount) {
  EXPECT_EQ(CheckInAction::keyFor(std::nullopt), QStringLiteral("checkin_last_shown_date"));
  EXPECT_EQ(CheckInAction::keyFor(QStringLiteral("a@b.test")),
            QStringLiteral("checkin_last_shown_date_a@b.test"));
}

TEST(CheckIn, TwoPressesSendOneRequestAndSuccessIsFinal) {
  CheckInPanel panel;
  CheckInAction action(CheckInAction::keyFor(QStringLiteral("a@b.test")), panel.services());
  auto first = action.submit();
  EXPECT_TRUE(action.busy());
  // The first submit() has run up to its first suspension and set busy, so this one finds a
  // request under way and must not send another.
  auto second = action.submit();
  await(std::move(first));
  await(std::move(second));
  EXPECT_EQ(panel.requests, 1);
  EXPECT_TRUE(action.succeeded());
  EXPECT_FALSE(action.busy());
  EXPECT_EQ(action.message(), QStringLiteral("签到成功"));
  const QList<std::pair<QString, QString>> stored{
      {QStringLiteral("checkin_last_shown_date_a@b.test"), QStringLiteral("2025-05-07")}};
  EXPECT_EQ(panel.stored, stored);
  // After a success submit() has to finish without reaching answer(), so the count stays at 1.
  await(action.submit());
  EXPECT_EQ(panel.requests, 1);
}

TEST(CheckIn, FailureShowsItsTextAndAllowsAnotherTry) {
  CheckInPanel panel;
  panel.fail = true;
  CheckInAction action(CheckInAction::keyFor(std::nullopt), panel.services());
  await(action.submit());
  EXPECT_FALSE(action.succeeded());
  EXPECT_FALSE(action.busy());
  EXPECT_EQ(action.message(), QStringLiteral("签到失败"));
  EXPECT_TRUE(panel.stored.isEmpty());
  panel.fail = false;
  await(action.submit());
  EXPECT_EQ(panel.requests, 2);
  EXPECT_TRUE(action.succeeded());
}

TEST(CheckIn, ClosedCardStoresAndShowsNothing) {
  CheckInPanel panel;
  auto* action = new CheckInAction(CheckInAction::keyFor(std::nullopt), panel.services());
  int changes = 0;
  QObject::connect(action, &CheckInAction::changed, [&] { ++changes; });
  auto run = action->submit();
  // The action goes while its request is still in the 50 ms wait. The 150 ms below let answer()
  // resume, and neither another changed signal nor a stored day may follow.
  delete action;
  spinFor(150ms);
  EXPECT_EQ(changes, 1);  // busy only
  EXPECT_TRUE(panel.stored.isEmpty());
}

}  // namespace

namespace {

// The dialog's visible parts after a check-in with the given outcome.
struct CardShown {
  bool resultBox;
  QString firstButton;
  bool submitButton;
  QString resultText;
};

CardShown checkInOutcome(bool fail) {
  CheckInPanel panel;
  panel.fail = fail;
  CheckInCard card(new CheckInAction(CheckInAction::keyFor(std::nullopt), panel.services()), 1000);
  card.show();
  auto* submit = card.findChild<QPushButton*>(QStringLiteral("checkInSubmit"));
  auto* later = card.findChild<QPushButton*>(QStringLiteral("checkInLater"));
  submit->click();
  // No event loop turn lies between the click and these checks: click() calls its handler
  // directly, so both buttons must be disabled before the answer comes.
  EXPECT_FALSE(submit->isEnabled());
  EXPECT_FALSE(later->isEnabled());
  EXPECT_TRUE(waitUntil([&] { return later->isEnabled(); }));
  // The card is destroyed on return, so what it shows is copied out while it is still visible.
  return {card.findChild<QFrame*>(QStringLiteral("checkInResult"))->isVisible(), later->text(),
          submit->isVisible(),
          card.findChild<QLabel*>(QStringLiteral("checkInResultText"))->text()};
}

}  // namespace

TEST(CheckInCardTest, FailureKeepsLaterAndCheckInSuccessLeavesOnlyClose) {
  const CardShown failed = checkInOutcome(true);
  EXPECT_TRUE(failed.resultBox);
  EXPECT_EQ(failed.firstButton, QStringLiteral("Later"));
  EXPECT_TRUE(failed.submitButton);
  EXPECT_EQ(failed.resultText, QStringLiteral("签到失败"));
  const CardShown succeeded = checkInOutcome(false);
  EXPECT_TRUE(succeeded.resultBox);
  EXPECT_EQ(succeeded.firstButton, QStringLiteral("Close"));
  EXPECT_FALSE(succeeded.submitButton);
  EXPECT_EQ(succeeded.resultText, QStringLiteral("签到成功"));
}

TEST(CheckInCardTest, WidthFollowsTheScreen) {
  EXPECT_EQ(CheckInCard::maximumWidthFor(400), 328);
  EXPECT_EQ(CheckInCard::maximumWidthFor(1200), 360);
  EXPECT_EQ(CheckInCard::maximumWidthFor(0), 0);
}
