/*
 * Drives the login page with simulated mouse and key events and checks what the user sees, what
 * gets stored and where the app goes next. Each test builds an AccountFixture, shows a new
 * LoginPage in it and waits on the page's state, because preferences and configuration load
 * through the event loop. A successful sign-in shows up as a route replaced by the home page, a
 * login signal and stored values. Building the fixture with false makes the configuration load
 * fail; the tests that sign in use the default.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "account_fixture.h"
#include "controls/message_queue.h"
#include "l10n/message_catalogue.h"
#include "pages/account/error_banner.h"
#include "pages/account/login_page.h"
#include "pages/account/login_page_state.h"
#include "pages/account/login_submit_button.h"
#include "panel/session_store.h"
#include "test_support.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// The named widget wraps the line edit, so the edit is looked up inside it. Old text is cleared
// first, and the new text arrives as key events, as it would from a user.
void type(QWidget* page, const char* field, const QString& text) {
  auto* edit = page->findChild<QWidget*>(QString::fromLatin1(field))->findChild<QLineEdit*>();
  edit->clear();
  QTest::keyClicks(edit, text);
}

// Empty while the page has no error to show.
QString bannerText(QWidget* page) { return page->findChild<ErrorBanner*>()->text(); }

}  // namespace

TEST(LoginPageTest, FailingConfigurationCountsDownEachRetryThenGivesUp) {
  AccountFixture fixture(false);
  // The second argument shortens a countdown step to 2 ms. The series waits 2 + 4 + 8 + 16 + 32 =
  // 62 steps, so it takes about 124 ms rather than the 62 seconds its texts announce.
  auto* page = new LoginPage(fixture.services(), 2ms);
  fixture.show(page);
  LoginPageState& state = page->state();
  ASSERT_TRUE(waitUntil([&] { return state.fields().preferencesLoaded; }));
  // The quiet load at start shows nothing.
  spinFor(200ms);
  // The banner stays empty after the quiet failure, and only the retry area tells the user that
  // the configuration is missing.
  EXPECT_EQ(bannerText(page), QString());
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("retryArea"))->isVisible());
  EXPECT_TRUE(page->findChild<LoginSubmitButton*>()->isVisible());

  // The texts are gathered from the signals, because at 2 ms a step polling could miss some.
  // Repeats are dropped.
  QStringList pills;
  QStringList banners;
  QObject::connect(&state, &LoginPageState::countdownChanged, page, [&] {
    if (!state.countdownText().isEmpty() && !pills.contains(state.countdownText()))
      pills.append(state.countdownText());
  });
  QObject::connect(&state, &LoginPageState::changed, page, [&] {
    if (state.fields().errorMessage && !banners.contains(*state.fields().errorMessage))
      banners.append(*state.fields().errorMessage);
  });
  QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
  // The end of the series adds a second line to the banner, so waiting for this exact text means
  // waiting for the last retry to fail.
  const QString last = appMessages().cannotGetConfig() + u'\n' + appMessages().maxRetriesReached();
  ASSERT_TRUE(waitUntil([&] { return bannerText(page) == last; }, 20s))
      << bannerText(page).toStdString();
  EXPECT_EQ(banners.first(), appMessages().cannotGetConfig());
  // The first text shown for each retry of the series.
  QStringList firstOfEach;
  QStringList retries;
  for (const QString& pill : pills) {
    // Takes what follows the bracket: "2秒后重试 (1/5)" gives "1/5)", which is the same for each text
    // of one retry. The text with 2 seconds is therefore kept, and the one with 1 second for the
    // same retry is skipped.
    const QString retry = pill.section(u'(', 1);
    if (retries.contains(retry)) continue;
    retries.append(retry);
    firstOfEach.append(pill);
  }
  EXPECT_EQ(firstOfEach,
            (QStringList{QStringLiteral("2秒后重试 (1/5)"), QStringLiteral("4秒后重试 (2/5)"),
                         QStringLiteral("8秒后重试 (3/5)"), QStringLiteral("16秒后重试 (4/5)"),
                         QStringLiteral("32秒后重试 (5/5)")}));
  // The last wait is counted down to 1 too, and not just announced with its full 32 seconds.
  EXPECT_TRUE(pills.contains(QStringLiteral("1秒后重试 (5/5)")));
  EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("retryPill"))->isVisible());
  EXPECT_FALSE(state.fields().isAutoRetrying);

  // The button starts a new series from 0.
  pills.clear();
  QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !pills.isEmpty(); }, 5s));
  EXPECT_EQ(pills.first(), QStringLiteral("2秒后重试 (1/5)"));
}

TEST(LoginPageTest, LeavingTheScreenStopsTheCountdown) {
  AccountFixture fixture(false);
  auto* page = new LoginPage(fixture.services(), 50ms);
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return page->state().fields().preferencesLoaded; }));
  page->state().retryNow();
  ASSERT_TRUE(waitUntil([&] { return page->state().fields().isAutoRetrying; }, 5s));
  // Taken during the countdown to the first retry, which lasts 2 steps of 50 ms.
  const std::size_t probes = fixture.panel.requests().size();
  delete page;
  // 300 ms is well past the 100 ms of that countdown, so a timer that outlived the page would have
  // sent its request by the time of the check.
  spinFor(300ms);
  EXPECT_EQ(fixture.panel.requests().size(), probes);
}

TEST(LoginPageTest, SigningInRemembersTheAccountAndReachesHome) {
  AccountFixture fixture;
  auto* page = new LoginPage(fixture.services());
  fixture.show(page);
  // showConfigRetry goes false once the configuration has been fetched, and the retry area is
  // hidden with it.
  ASSERT_TRUE(waitUntil([&] { return !page->state().fields().showConfigRetry; }, 5s));
  EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("retryArea"))->isVisible());

  // With both fields empty the form stops at its own check: the error stands under the e-mail
  // field and the panel sees no login request.
  QTest::mouseClick(page->findChild<LoginSubmitButton*>(), Qt::LeftButton);
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("emailField"))
                ->findChild<QLabel*>(QStringLiteral("fieldError"))
                ->text(),
            appMessages().pleaseInputEmail());
  EXPECT_TRUE(fixture.panel.requestsTo(QStringLiteral("/api/v1/passport/auth/login")).empty());

  type(page, "emailField", QStringLiteral("demo@quorvane.test"));
  type(page, "passwordField", QStringLiteral("wrong-password"));
  QTest::mouseClick(page->findChild<LoginSubmitButton*>(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !bannerText(page).isEmpty(); }, 5s));
  EXPECT_EQ(bannerText(page), QStringLiteral("邮箱或密码错误"));
  // A refused login leaves the user on the page, where a second try with the right password
  // follows.
  EXPECT_TRUE(fixture.routes.replaced.isEmpty());

  type(page, "passwordField", QStringLiteral("demo-password"));
  QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("autoLogin")), Qt::LeftButton);
  // The key goes to the inner line edit, the widget that has the focus while a user types there.
  QTest::keyClick(
      page->findChild<QWidget*>(QStringLiteral("passwordField"))->findChild<QLineEdit*>(),
      Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s));
  EXPECT_EQ(fixture.routes.replaced, QStringList{QStringLiteral("/home")});
  EXPECT_EQ(fixture.loginSignals, 1);
  // The e-mail and the auto login flag are kept in the preferences, while the password and the
  // token go to the secret store.
  EXPECT_EQ(fixture.preferences->getPreferenceString(key(SessionStore::kEmail)),
            QStringLiteral("demo@quorvane.test"));
  EXPECT_EQ(fixture.preferences->getPreferenceBool(key(SessionStore::kAutoLogin)), true);
  EXPECT_EQ(fixture.storedSecret(key(SessionStore::kPassword)), QStringLiteral("demo-password"));
  EXPECT_EQ(fixture.storedSecret(key(SessionStore::kAuthToken)), QStringLiteral("demo-token"));
}

// Return signs in from a check box of the form as it does from the password field.
TEST(LoginPageTest, ReturnOnACheckBoxSignsIn) {
  AccountFixture fixture;
  auto* page = new LoginPage(fixture.services());
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return !page->state().fields().showConfigRetry; }, 5s));
  type(page, "emailField", QStringLiteral("demo@quorvane.test"));
  type(page, "passwordField", QStringLiteral("demo-password"));
  auto* remember = page->findChild<QCheckBox*>(QStringLiteral("rememberMe"));
  remember->setFocus();
  // The key is sent straight to the check box, so the password field's own handling of Return
  // cannot be what signs in here.
  QTest::keyClick(remember, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s));
  EXPECT_EQ(fixture.routes.replaced, QStringList{QStringLiteral("/home")});
  EXPECT_FALSE(remember->isChecked()) << "Return does not tick the box";
}

// No credential service: the sign-in works for this run, and the user hears at once, in a message
// that stays, that the next start will ask again and why; a sign-in the store keeps says nothing.
TEST(LoginPageTest, ASignInTheSecureStoreRefusesIsToldAtSignIn) {
  const QString noService =
      QStringLiteral("No credential service is available: there is no session bus.");
  // The second pass is the control: it shows that the message comes from the refusal and does not
  // follow each sign-in.
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "kept");
    // Built anew for each pass, so no stored login or message carries over.
    AccountFixture fixture;
    // Set before the login, because that is when the secrets are written.
    if (refused) fixture.secrets.refusal = noService;
    auto* page = new LoginPage(fixture.services());
    fixture.show(page);
    ASSERT_TRUE(waitUntil([&] { return !page->state().fields().showConfigRetry; }, 5s));
    type(page, "emailField", QStringLiteral("demo@quorvane.test"));
    type(page, "passwordField", QStringLiteral("demo-password"));
    QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("autoLogin")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<LoginSubmitButton*>(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s));
    EXPECT_EQ(fixture.routes.replaced, QStringList{QStringLiteral("/home")});
    if (!refused) {
      EXPECT_EQ(fixture.shownMessage(), QString());
      continue;
    }
    EXPECT_EQ(fixture.shownMessage(), appMessages().signInNotKept(noService));
    // Ends the test here when no message is shown, since the next line follows the pointer.
    ASSERT_NE(fixture.overlay->messages().shown(), nullptr);
    EXPECT_TRUE(fixture.overlay->messages().shown()->untilDismissed);
  }
}

// Ticking one box clears the other, but clearing a box does not bring the other back: the second
// click on remember leaves both empty.
TEST(LoginPageTest, TheBoxesExcludeEachOther) {
  AccountFixture fixture;
  auto* page = new LoginPage(fixture.services());
  fixture.show(page);
  auto* remember = page->findChild<QCheckBox*>(QStringLiteral("rememberMe"));
  auto* autoLogin = page->findChild<QCheckBox*>(QStringLiteral("autoLogin"));
  QTest::mouseClick(autoLogin, Qt::LeftButton);
  QTest::mouseClick(remember, Qt::LeftButton);
  EXPECT_TRUE(remember->isChecked());
  EXPECT_FALSE(autoLogin->isChecked());
  QTest::mouseClick(remember, Qt::LeftButton);
  EXPECT_FALSE(remember->isChecked());
  EXPECT_FALSE(autoLogin->isChecked());
}

// One row of the table: the first five fields are what is stored before the page opens, the last
// four what the form must then show.
struct PrefillCase {
  bool autoLogin;
  bool rememberAccount;
  const char* email;
  const char* password;
  bool hasLoggedInBefore;
  const char* shownEmail;
  const char* shownPassword;
  bool rememberTicked;
  bool autoTicked;
};

class LoginPrefillTest : public testing::TestWithParam<PrefillCase> {};

// The e-mail is filled in whatever the flags say, the password only when one of the boxes ends up
// ticked. With neither flag stored, an earlier login is enough to tick remember: the first row,
// without one, shows the address alone, while the fourth shows the password too.
TEST_P(LoginPrefillTest, StoredFlagsDecideWhatTheFormShows) {
  const PrefillCase& c = GetParam();
  AccountFixture fixture(false);
  // Must come before the page is built, because the page reads the stored values as it opens. The
  // password is handed over apart from the preferences.
  fixture.setStoredPreferences({{"autoLogin", c.autoLogin},
                                {"rememberAccount", c.rememberAccount},
                                {"email", c.email},
                                {"hasLoggedInBefore", c.hasLoggedInBefore}},
                               QString::fromLatin1(c.password));
  auto* page = new LoginPage(fixture.services());
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return page->state().fields().preferencesLoaded; }));
  const auto text = [&](const char* field) {
    return page->findChild<QWidget*>(QString::fromLatin1(field))->findChild<QLineEdit*>()->text();
  };
  EXPECT_EQ(text("emailField"), QString::fromLatin1(c.shownEmail));
  EXPECT_EQ(text("passwordField"), QString::fromLatin1(c.shownPassword));
  EXPECT_EQ(page->findChild<QCheckBox*>(QStringLiteral("rememberMe"))->isChecked(),
            c.rememberTicked);
  EXPECT_EQ(page->findChild<QCheckBox*>(QStringLiteral("autoLogin"))->isChecked(), c.autoTicked);
}

// The last two rows have no password stored: the box is ticked all the same, so an empty field
// does not clear it.
INSTANTIATE_TEST_SUITE_P(
    StoredFlags, LoginPrefillTest,
    testing::Values(
        // auto, remember, e-mail, password, before -> e-mail, password, remember box, auto box
        PrefillCase{false, false, "a@b.test", "secret1", false, "a@b.test", "", false, false},
        PrefillCase{true, false, "a@b.test", "secret1", true, "a@b.test", "secret1", false, true},
        PrefillCase{false, true, "a@b.test", "secret1", true, "a@b.test", "secret1", true, false},
        PrefillCase{false, false, "a@b.test", "secret1", true, "a@b.test", "secret1", true, false},
        PrefillCase{false, false, "", "", true, "", "", true, false},
        PrefillCase{true, false, "a@b.test", "", true, "a@b.test", "", false, true}));

// The token held from the fixture's sign-in is enough: the page goes to the home route without
// sending the stored password.
TEST(LoginPageTest, ARememberedAutoLoginWithAHeldTokenEntersTheApp) {
  AccountFixture fixture;
  fixture.signIn();
  fixture.setStoredPreferences({{"autoLogin", true}, {"email", "demo@quorvane.test"}},
                               QStringLiteral("demo-password"));
  auto* page = new LoginPage(fixture.services());
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s));
  EXPECT_EQ(fixture.routes.replaced, QStringList{QStringLiteral("/home")});
  EXPECT_EQ(fixture.loginSignals, 1);
  // The fixture's signIn sends no login request either, or this list could not be empty.
  EXPECT_TRUE(fixture.panel.requestsTo(QStringLiteral("/api/v1/passport/auth/login")).empty());
}
