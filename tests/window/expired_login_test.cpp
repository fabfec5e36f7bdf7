#include <gtest/gtest.h>

#include "app_window_fixture.h"
#include "model/runtime_providers.h"
#include "pages/account/login_page.h"
#include "pages/account/login_page_state.h"
#include "panel/account_providers.h"
#include "shell/app_root.h"
#include "shell/home_page.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// A session the panel no longer accepts: every page that finds out signs out and the window
// ends on the login screen.
class ExpiredLogin : public AppWindowTest {
 protected:
  // The panel refuses the token on the path from now on.
  void expireOn(const char* path) {
    panel.script(Json::array({{{"method", "GET"},
                               {"path", std::string("/api/v1") + path},
                               {"status", 403},
                               {"json", {{"message", "expired"}}}}}));
  }

  bool endsOnLogin() {
    return waitUntil([&] { return root().routeName() == QLatin1String("/login"); }, 10s);
  }
};

TEST_F(ExpiredLogin, ThePlansPageEndsOnTheLoginScreen) {
  openHome();
  expireOn("/user/plan/fetch");
  container.notifier(currentPageLabelProvider).setState(PageLabel::plans);
  ASSERT_TRUE(endsOnLogin()) << "signed out on " << root().routeName().toStdString();
  EXPECT_FALSE(await(panelClient->authToken()));
}

// The dashboard's card signs out when its load meets the expired session: the login screen
// that follows shows nothing of the account being forgotten.
TEST_F(ExpiredLogin, TheDashboardCardLeavesAnEmptyLoginForm) {
  await(preferences.setPreferenceString(QString::fromLatin1(SessionStore::kEmail),
                                        QStringLiteral("demo@quorvane.test")));
  await(session->writeSecret(QString::fromLatin1(SessionStore::kPassword),
                             QStringLiteral("demo-password")));
  await(preferences.setPreferenceBool(QString::fromLatin1(SessionStore::kAutoLogin), true));
  openHome();
  expireOn("/user/info");
  container.notifier(accountRefreshSignalProvider)
      .setState(!container.read(accountRefreshSignalProvider));
  ASSERT_TRUE(endsOnLogin());
  auto* login = qobject_cast<LoginPage*>(root().route());
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(waitUntil([&] { return login->state().fields().preferencesLoaded; }));
  const LoginPageState::Fields& fields = login->state().fields();
  EXPECT_EQ(fields.email, QString());
  EXPECT_EQ(fields.password, QString());
  EXPECT_FALSE(fields.autoLoginSelected);
  EXPECT_FALSE(fields.rememberMeSelected);
}

}  // namespace
