/*
 * Runs the account page model against a fake HTTP panel and checks its state after loads,
 * refreshes and sign-outs. The fixture signs in first, so its tests start with a token held; a
 * test then fills the providers as a cache or scripts panel answers, builds a model and starts or
 * loads it. Results come back through the event loop, so the tests wait on the state, the request
 * counts or the badges. A script must be in place before the load it is meant for.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fake_panel.h"
#include "pages/account/account_page_model.h"
#include "panel/account_badges.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "panel_test_support.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

// A signed-in session against the stand-in panel and one account page model over it.
class AccountPageModelTest : public testing::Test {
 protected:
  // Members are built in the order of their declarations below, so the panel, preferences and
  // container must stay above the client and session that use them. The login screen callback is
  // set before the login, ready to count later sign-outs.
  AccountPageModelTest()
      : preferences(directory.filePath(QStringLiteral("p.json"))),
        client(optionsFor({}, panel)),
        session(client, secrets, preferences, container),
        signIn(session) {
    client.setApiBaseUrl(panel.apiBase());
    signIn.setLoginScreen([this] { ++signedOut; });
    await(signIn.login(QStringLiteral("demo@quorvane.test"), QStringLiteral("demo-password")));
  }

  // The callback captures this, so the model must not outlive the fixture; holding it in a local
  // variable of the test body sees to that.
  std::unique_ptr<AccountPageModel> makeModel() {
    auto model = std::make_unique<AccountPageModel>(
        AccountPageModel::Services{session, signIn, badges, [this](qint64 id) -> QCoro::Task<> {
                                     deleted.append(id);
                                     co_return;
                                   }});
    return model;
  }

  // Counts what the panel has received so far, so a test that needs a difference takes the count
  // beforehand.
  int requestsTo(const char* path) {
    return int(panel.requestsTo(QStringLiteral("/api/v1") + QLatin1String(path)).size());
  }

  FakePanel panel;
  QTemporaryDir directory;
  MemorySecretStore secrets;
  PreferencesStore preferences;
  PanelApiClient client;
  ProviderContainer container;
  SessionStore session;
  SignIn signIn;
  AccountBadges badges;
  QList<qint64> deleted;
  // The login screens the sign-outs showed.
  int signedOut = 0;
};

// The address differs from the one the panel returns, which lets a test tell cached data from
// refreshed data.
UserInfo cachedUser() {
  UserInfo user;
  user.email = QStringLiteral("cached@quorvane.test");
  return user;
}

TEST_F(AccountPageModelTest, CachedDataShowsAtOnceAndIsRefreshedSilently) {
  container.notifier(userInfoProvider).setState(cachedUser());
  container.notifier(subscribeInfoProvider).setState(SubscribeInfo{});
  panel.script(Json::array(
      {{{"method", "GET"}, {"path", "/api/v1/user/getStat"}, {"json", {{"data", {4, 2, 0}}}}}}));
  auto model = makeModel();
  bool everLoading = false;
  // Gathers the flag over each change signal, so even a short loading phase between two polls
  // would be caught. It is connected before start so that the first change counts too.
  QObject::connect(model.get(), &AccountPageModel::changed,
                   [&] { everLoading |= model->state().isLoading; });
  model->start();
  // No events run between start and these checks, so the cached data must be in the state by the
  // time start returns.
  EXPECT_FALSE(model->state().isLoading);
  EXPECT_EQ(model->state().userInfo->email, QStringLiteral("cached@quorvane.test"));
  ASSERT_TRUE(waitUntil(
      [&] { return model->state().userInfo->email == QStringLiteral("demo@quorvane.test"); }));
  EXPECT_FALSE(everLoading);
  EXPECT_EQ(container.read(userInfoProvider)->email, QStringLiteral("demo@quorvane.test"));
  ASSERT_TRUE(waitUntil([&] { return requestsTo("/user/getStat") == 2; }));
  // A request is counted when it reaches the panel, which is before its answer is handled, so the
  // badge needs a wait of its own. Of the scripted 4, 2 and 0, the 4 becomes the unpaid orders,
  // and the ticket count stays at -1.
  ASSERT_TRUE(waitUntil([&] { return badges.unpaidOrderCount() == 4; }));
  EXPECT_EQ(badges.openTicketCount(), -1);
}

TEST_F(AccountPageModelTest, SilentRefreshFailureKeepsTheCache) {
  container.notifier(userInfoProvider).setState(cachedUser());
  container.notifier(subscribeInfoProvider).setState(SubscribeInfo{});
  // Status 200 with no data in the body still counts as a failed read.
  panel.script(Json::array({{{"method", "GET"},
                             {"path", "/api/v1/user/info"},
                             {"status", 200},
                             {"json", {{"message", "broken"}}}}}));
  auto model = makeModel();
  model->start();
  ASSERT_TRUE(waitUntil([&] { return requestsTo("/user/info") >= 1; }));
  // A silent failure changes nothing that could be waited for, so the loop runs a while longer to
  // let the failure arrive.
  spinFor(std::chrono::milliseconds(300));
  EXPECT_EQ(model->state().userInfo->email, QStringLiteral("cached@quorvane.test"));
  EXPECT_FALSE(model->state().errorMessage);
  EXPECT_FALSE(model->state().isLoading);
}

TEST_F(AccountPageModelTest, WithoutCacheLoadsVisiblyAndAFailureShowsTheErrorUntilRetry) {
  // With times at 1 just the first read fails, so the retry below gets the panel's normal answer.
  panel.script(Json::array({{{"method", "GET"},
                             {"path", "/api/v1/user/info"},
                             {"times", 1},
                             {"json", {{"message", "panel is down"}}}}}));
  auto model = makeModel();
  model->start();
  // Checked before the event loop runs again: loading must be visible as soon as start returns.
  EXPECT_TRUE(model->state().isLoading);
  ASSERT_TRUE(waitUntil([&] { return !model->state().isLoading; }));
  ASSERT_TRUE(model->state().errorMessage);
  EXPECT_TRUE(model->state().errorMessage->contains(QStringLiteral("panel is down")));
  // The load runs up to its first suspension when it is called, so loading is set and the old
  // error gone before the task is awaited.
  auto retry = model->load(false, true);
  EXPECT_TRUE(model->state().isLoading);
  EXPECT_FALSE(model->state().errorMessage);
  await(std::move(retry));
  EXPECT_FALSE(model->state().isLoading);
  EXPECT_EQ(model->state().userInfo->email, QStringLiteral("demo@quorvane.test"));
  EXPECT_EQ(model->state().subscribeInfo->plan.name,
            container.read(subscribeInfoProvider)->plan.name);
}

TEST_F(AccountPageModelTest, AnExpiredLoginSignsOutEvenOnASilentLoad) {
  for (const int status : {401, 403}) {
    panel.script(Json::array({{{"method", "GET"},
                               {"path", "/api/v1/user/info"},
                               {"times", 1},
                               {"status", status},
                               {"json", {{"message", "expired"}}}}}));
    // Reset for each status, since exactly one sign-out per failed load is expected.
    signedOut = 0;
    auto model = makeModel();
    await(model->load(true, false));
    EXPECT_EQ(signedOut, 1) << status;
    EXPECT_FALSE(await(client.authToken())) << status;
    // The sign-out dropped the token, so the next status needs a new login.
    await(signIn.login(QStringLiteral("demo@quorvane.test"), QStringLiteral("demo-password")));
  }
}

TEST_F(AccountPageModelTest, AFailedRefreshWithDataShownKeepsTheDataWithoutMessage) {
  auto model = makeModel();
  // This load fills the state. The same call then fails on the subscription, and because there is
  // data to show, the failure gives no message, unlike the load without a cache above.
  await(model->load(false, true));
  panel.script(Json::array({{{"method", "GET"},
                             {"path", "/api/v1/user/getSubscribe"},
                             {"times", 1},
                             {"json", {{"message", "no"}}}}}));
  await(model->load(false, true));
  EXPECT_FALSE(model->state().isLoading);
  EXPECT_FALSE(model->state().errorMessage);
  EXPECT_EQ(model->state().userInfo->email, QStringLiteral("demo@quorvane.test"));
}

TEST_F(AccountPageModelTest, TheRefreshSignalReloadsWhileTheModelLives) {
  auto model = makeModel();
  model->start();
  ASSERT_TRUE(waitUntil([&] { return !model->state().isLoading; }));
  // Taken once the first load is over, so the difference counts the signal's reload alone.
  const int before = requestsTo("/user/info");
  container.notifier(accountRefreshSignalProvider).setState(true);
  EXPECT_TRUE(model->state().isLoading);
  ASSERT_TRUE(waitUntil([&] { return !model->state().isLoading; }));
  EXPECT_EQ(requestsTo("/user/info"), before + 1);
  model.reset();
  // The value changes again after the model is gone; a subscription left behind would send another
  // request during the wait.
  container.notifier(accountRefreshSignalProvider).setState(false);
  spinFor(std::chrono::milliseconds(200));
  EXPECT_EQ(requestsTo("/user/info"), before + 1);
}

// The exception name is found inside the longer text. A text with neither name just loses its
// "Exception: " prefix.
TEST(FriendlyNetworkError, NamesTimeoutsAndSocketFailures) {
  EXPECT_EQ(friendlyNetworkError(QStringLiteral("Exception: TimeoutException after 30s")),
            QStringLiteral("Network connection timeout, please check your network and try again"));
  EXPECT_EQ(friendlyNetworkError(QStringLiteral("Exception: SocketException (refused)")),
            QStringLiteral("Network connection failed, please check your network settings"));
  EXPECT_EQ(friendlyNetworkError(QStringLiteral("Exception: plain")), QStringLiteral("plain"));
}

}  // namespace
