#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

#include "account_fixture.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "pages/account/change_password_page.h"
#include "pages/account/change_password_page_state.h"
#include "pages/account/error_banner.h"
#include "pages/account/login_submit_button.h"
#include "pages/account/register_page.h"
#include "pages/account/reset_password_page.h"
#include "pages/account/send_code_button.h"
#include "panel/session_store.h"
#include "profiles/subscription_profile.h"
#include "test_support.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// The named widget is the whole field, with the line edit and its error label inside it. The name
// must exist on the page, as the result of the first search is used unchecked.
QLineEdit* editOf(QWidget* page, const char* field) {
  return page->findChild<QWidget*>(QString::fromLatin1(field))->findChild<QLineEdit*>();
}

// Clears the edit first, so a second call replaces the text. The key clicks then pass through the
// edit's normal input handling, which setText would skip.
void type(QWidget* page, const char* field, const QString& text) {
  QLineEdit* edit = editOf(page, field);
  edit->clear();
  QTest::keyClicks(edit, text);
}

// A hidden label counts as no error, even if it still holds an earlier text. isHidden looks at the
// label's own state, so the answer does not depend on whether its parents are on screen.
QString fieldError(QWidget* page, const char* field) {
  auto* label = page->findChild<QWidget*>(QString::fromLatin1(field))
                    ->findChild<QLabel*>(QStringLiteral("fieldError"));
  return label->isHidden() ? QString() : label->text();
}

void press(QWidget* page) {
  QTest::mouseClick(page->findChild<LoginSubmitButton*>(), Qt::LeftButton);
}

// The form fields of the last request to the path.
QUrlQuery lastForm(FakePanel& panel, const char* path) {
  // The panel keeps every request to the path, so the last entry is the latest attempt. With no
  // request yet, the result is an empty query.
  const Json requests = panel.requestsTo(QString::fromLatin1(path));
  if (requests.empty()) return {};
  return QUrlQuery(QString::fromStdString(requests.back()["body"].get<std::string>()));
}

// Short times for the tests that need no control over them. The closed page test raises the second
// one to 200 ms, to have time to delete the page first.
RegisterTiming quickTiming() { return RegisterTiming{10ms, 50ms}; }

}  // namespace

// Follows one registration from the panel's config through the email code to the signed-in home
// route. Each refused step comes before the accepted one, so the test also shows that a missing
// address or code stops the flow.
TEST(RegisterPageTest, RegistrationWithAnEmailCodeSignsInOnTheHomeRoute) {
  AccountFixture fixture;
  fixture.client->setApiBaseUrl(fixture.panel.apiBase());
  // The config asks for an email code and does not force an invitation. Of the four suffix entries
  // the empty one and the null are dropped, and "quorvane.test" gains its missing "@", so the
  // picker holds two items.
  fixture.panel.script(Json::array(
      {{{"path", "/api/v1/guest/comm/config"},
        {"json",
         {{"data",
           {{"is_email_verify", 1},
            {"is_invite_force", 0},
            {"email_whitelist_suffix", {"quorvane.test", "", nullptr, "@mail.test"}}}}}}}}));
  // The page reads invitation links from the clipboard, so text left there by another program or
  // test could change the form.
  QGuiApplication::clipboard()->clear();
  // A tick that never comes within the test: the button reads its first second however slowly
  // the test runs.
  auto* page = new RegisterPage(fixture.services(), RegisterTiming{1h, 50ms});
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return !page->state().fields().isConfigLoading; }, 5s));
  auto* suffix = page->findChild<QComboBox*>(QStringLiteral("suffixPicker"));
  ASSERT_EQ(suffix->count(), 2);
  EXPECT_EQ(suffix->itemText(0), QStringLiteral("@quorvane.test"));
  EXPECT_EQ(suffix->currentText(), QStringLiteral("@quorvane.test"));
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("emailCodeField"))->isVisible());

  // With no address typed, the click shows the request for one in the banner.
  auto* send = page->findChild<SendCodeButton*>();
  QTest::mouseClick(send, Qt::LeftButton);
  EXPECT_EQ(page->findChild<ErrorBanner*>()->text(), appMessages().emailInput());

  type(page, "emailField", QStringLiteral("newcomer@typed.example"));
  QTest::mouseClick(send, Qt::LeftButton);
  ASSERT_TRUE(waitUntil(
      [&] { return !send->isEnabled() && send->text().endsWith(appMessages().seconds()); }, 5s));
  EXPECT_EQ(send->text(), QStringLiteral("60 ") + appMessages().seconds());
  // Full decoding turns an encoded "%40" in the form back into "@" before the comparison.
  EXPECT_EQ(lastForm(fixture.panel, "/api/v1/passport/comm/sendEmailVerify")
                .queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded),
            QStringLiteral("newcomer@quorvane.test"));

  type(page, "passwordField", QStringLiteral("new-secret-1"));
  // The code field is still empty, so the press marks that field and posts nothing to the register
  // path.
  press(page);
  EXPECT_EQ(fieldError(page, "emailCodeField"), appMessages().pleaseInputEmailCode());
  EXPECT_TRUE(fixture.panel.requestsTo(QStringLiteral("/api/v1/passport/auth/register")).empty());

  type(page, "emailCodeField", QStringLiteral("123456"));
  press(page);
  ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s))
      << page->findChild<ErrorBanner*>()->text().toStdString();
  // The list holds exactly one entry, so the page went home once and took no other route.
  EXPECT_EQ(fixture.routes.replaced, QStringList{QStringLiteral("/home")});
  EXPECT_EQ(fixture.loginSignals, 1);
  const QUrlQuery sent = lastForm(fixture.panel, "/api/v1/passport/auth/register");
  EXPECT_EQ(sent.queryItemValue(QStringLiteral("email_code")), QStringLiteral("123456"));
  EXPECT_EQ(fixture.preferences->getPreferenceString(key(SessionStore::kEmail)),
            QStringLiteral("newcomer@quorvane.test"));
  EXPECT_EQ(fixture.preferences->getPreferenceBool(key(SessionStore::kRememberAccount)), true);
  // The stand-in panel hands the new account a token of its own.
  const std::optional<QString> token = fixture.storedSecret(key(SessionStore::kAuthToken));
  ASSERT_TRUE(token.has_value());
  EXPECT_TRUE(token->startsWith(QLatin1String("token-"))) << token->toStdString();
}

// The link has spaces around it, its query sits after the "#", and a second parameter follows the
// code; INV42 must still come out alone. The second page then finds the bare code, which is not a
// link, and leaves the field empty.
TEST(RegisterPageTest, ACopiedInvitationLinkFillsTheCode) {
  AccountFixture fixture;
  fixture.client->setApiBaseUrl(fixture.panel.apiBase());
  QGuiApplication::clipboard()->setText(
      QStringLiteral("  https://panel.example/#/register?code=INV42&x=1 "));
  auto* page = new RegisterPage(fixture.services(), quickTiming());
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return editOf(page, "inviteField")->text() == "INV42"; }, 5s));
  EXPECT_EQ(fixture.shownMessage(),
            appMessages().inviteCodeAutoFilled() + QStringLiteral(": INV42"));

  QGuiApplication::clipboard()->setText(QStringLiteral("INV42"));
  auto* bare = new RegisterPage(fixture.services(), quickTiming());
  fixture.show(bare);
  // Waits four times the 50 ms in quickTiming, so an empty field means the text was passed over
  // and not merely that the page had yet to look.
  spinFor(200ms);
  EXPECT_EQ(editOf(bare, "inviteField")->text(), QString());
  QGuiApplication::clipboard()->clear();
}

// The page is deleted well before its 200 ms have passed, and the wait of 400 ms runs beyond them.
// A timer that outlived the page would show its message or touch a deleted widget in that time.
TEST(RegisterPageTest, AClosedPageFillsNothing) {
  AccountFixture fixture;
  QGuiApplication::clipboard()->setText(QStringLiteral("https://panel.example/invite?code=LATE"));
  QPointer<RegisterPage> page = new RegisterPage(fixture.services(), RegisterTiming{10ms, 200ms});
  fixture.show(page);
  delete page;
  spinFor(400ms);
  EXPECT_EQ(fixture.shownMessage(), QString());
  QGuiApplication::clipboard()->clear();
}

// Runs three attempts on one page: empty fields, a wrong code and the right code. The first is
// stopped by the page itself, the second by the panel, and the third closes the page.
TEST(ResetPasswordPageTest, ResetPostsItsThreeFieldsAndCloses) {
  AccountFixture fixture;
  fixture.client->setApiBaseUrl(fixture.panel.apiBase());
  auto* page = new ResetPasswordPage(fixture.services(), 10ms);
  fixture.show(page);
  press(page);
  EXPECT_EQ(fieldError(page, "emailField"), appMessages().pleaseInputEmail());
  EXPECT_EQ(fieldError(page, "emailCodeField"), appMessages().pleaseInputEmailCode());
  EXPECT_EQ(fieldError(page, "newPasswordField"), appMessages().newPassword());

  type(page, "emailField", QStringLiteral("demo@quorvane.test"));
  QTest::mouseClick(page->findChild<SendCodeButton*>(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil(
      [&] { return fixture.shownMessage() == appMessages().emailCodeSendSuccess(); }, 5s));

  type(page, "emailCodeField", QStringLiteral("111111"));
  type(page, "newPasswordField", QStringLiteral("fresh-password"));
  // Return in the last field submits the form just as the button does.
  QTest::keyClick(editOf(page, "newPasswordField"), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !page->findChild<ErrorBanner*>()->text().isEmpty(); }, 5s));
  // The panel's own message is shown as it came, and the page stays open for another try.
  EXPECT_EQ(page->findChild<ErrorBanner*>()->text(), QStringLiteral("邮箱验证码有误"));
  EXPECT_EQ(fixture.routes.pops, 0);

  type(page, "emailCodeField", QStringLiteral("123456"));
  press(page);
  ASSERT_TRUE(waitUntil([&] { return fixture.routes.pops == 1; }, 5s));
  // The path has been posted to twice by now, and lastForm picks the accepted attempt.
  const QUrlQuery sent = lastForm(fixture.panel, "/api/v1/passport/auth/forget");
  EXPECT_EQ(sent.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded),
            QStringLiteral("demo@quorvane.test"));
  EXPECT_EQ(sent.queryItemValue(QStringLiteral("email_code")), QStringLiteral("123456"));
  EXPECT_EQ(sent.queryItemValue(QStringLiteral("password")), QStringLiteral("fresh-password"));
  // A reset does not sign the user in, so no account is remembered.
  EXPECT_FALSE(fixture.preferences->containsPreference(key(SessionStore::kEmail)));
}

// Starts each test signed in, with a subscription profile and a remembered account, so that a
// sign-out has something to clear in every place expectSignedOut looks.
class ChangePasswordTest : public testing::Test {
 protected:
  ChangePasswordTest() {
    fixture.signIn();
    Profile subscription;
    subscription.id = subscriptionProfileId;
    fixture.container.notifier(profilesProvider).setProfiles({subscription});
    fixture.setStoredPreferences({{"email", "demo@quorvane.test"}, {"rememberAccount", true}},
                                 QStringLiteral("demo-password"));
  }

  void fill(QWidget* page, const QString& current, const QString& next, const QString& confirm) {
    type(page, "currentPasswordField", current);
    type(page, "newPasswordField", next);
    type(page, "confirmPasswordField", confirm);
  }

  // Call it after the wait for a replaced route. It expects one move to the login route, the
  // subscription profile deleted once, and the token, password, email and remember flag cleared. A
  // secret that is absent and one stored as empty text both pass.
  void expectSignedOut() {
    EXPECT_EQ(fixture.routes.replaced, QStringList{QStringLiteral("/login")});
    EXPECT_EQ(fixture.deletedProfiles, QList<qint64>{subscriptionProfileId});
    EXPECT_EQ(fixture.storedSecret(key(SessionStore::kAuthToken)).value_or(QString()), QString());
    EXPECT_EQ(fixture.storedSecret(key(SessionStore::kPassword)).value_or(QString()), QString());
    EXPECT_EQ(fixture.preferences->getPreferenceString(key(SessionStore::kEmail)), QString());
    EXPECT_EQ(fixture.preferences->getPreferenceBool(key(SessionStore::kRememberAccount)), false);
  }

  AccountFixture fixture;
};

// Five characters fall below the limit of six, and "12345 " differs from "12345" by its last
// space, so the confirmation is compared untrimmed. The second round shows that six characters
// pass and that an empty confirmation has a message of its own, apart from the one for a mismatch.
TEST_F(ChangePasswordTest, TheFieldsAreChecked) {
  auto* page = new ChangePasswordPage(fixture.services());
  fixture.show(page);
  fill(page, QString(), QStringLiteral("12345"), QStringLiteral("12345 "));
  press(page);
  EXPECT_EQ(fieldError(page, "currentPasswordField"), appMessages().pleaseInputCurrentPassword());
  EXPECT_EQ(fieldError(page, "newPasswordField"), appMessages().passwordLengthCannotBeLessThan6());
  EXPECT_EQ(fieldError(page, "confirmPasswordField"), appMessages().inputNewPasswordAgainError());
  fill(page, QStringLiteral("x"), QStringLiteral("123456"), QString());
  press(page);
  EXPECT_EQ(fieldError(page, "newPasswordField"), QString());
  EXPECT_EQ(fieldError(page, "confirmPasswordField"), appMessages().confirmNewPassword());
  EXPECT_TRUE(fixture.panel.requestsTo(QStringLiteral("/api/v1/user/changePassword")).empty());
}

// The wrong current password passes the page's own checks, so the refusal comes from the panel.
// Token, route and typed text must all stay, so that the user can try again.
TEST_F(ChangePasswordTest, ARefusedChangeKeepsTheSession) {
  auto* page = new ChangePasswordPage(fixture.services());
  fixture.show(page);
  fill(page, QStringLiteral("not-the-password"), QStringLiteral("brand-new"),
       QStringLiteral("brand-new"));
  press(page);
  ASSERT_TRUE(waitUntil([&] { return !fixture.shownMessage().isEmpty(); }, 5s));
  EXPECT_EQ(fixture.shownMessage(), QStringLiteral("旧密码有误"));
  // The message may appear before the page has finished loading, so the end of loading is waited
  // for separately.
  ASSERT_TRUE(waitUntil([&] { return !page->state().fields().isLoading; }));
  EXPECT_TRUE(fixture.routes.replaced.isEmpty());
  EXPECT_EQ(fixture.storedSecret(key(SessionStore::kAuthToken)), QStringLiteral("demo-token"));
  EXPECT_EQ(editOf(page, "newPasswordField")->text(), QStringLiteral("brand-new"));
}

TEST_F(ChangePasswordTest, ASuccessfulChangeSignsOut) {
  auto* page = new ChangePasswordPage(fixture.services());
  fixture.show(page);
  fill(page, QStringLiteral("demo-password"), QStringLiteral("brand-new"),
       QStringLiteral("brand-new"));
  press(page);
  ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s));
  expectSignedOut();
  EXPECT_EQ(fixture.shownMessage(), appMessages().changePasswordSuccess());
}

// Once the panel has changed the password, the stored session must go even if the user has left
// the page, so the sign-out can't depend on the page being alive.
TEST_F(ChangePasswordTest, AChangeAnsweredAfterThePageClosedStillSignsOut) {
  fixture.panel.script(Json::array(
      {{{"path", "/api/v1/user/changePassword"}, {"json", {{"data", true}}}, {"delay", 0.3}}}));
  QPointer<ChangePasswordPage> page = new ChangePasswordPage(fixture.services());
  fixture.show(page);
  fill(page, QStringLiteral("demo-password"), QStringLiteral("brand-new"),
       QStringLiteral("brand-new"));
  press(page);
  // The click has already been delivered when press returns, so the page is deleted with its
  // request under way.
  delete page;
  ASSERT_TRUE(waitUntil([&] { return !fixture.routes.replaced.isEmpty(); }, 5s));
  expectSignedOut();
}
