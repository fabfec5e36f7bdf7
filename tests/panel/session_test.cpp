/*
 * Tests how a sign-in is kept, restored and cleared across the client, the secret store, the
 * preference file and the in-memory providers. A run bundles one client with its session and
 * operations, and a restart replaces the run and the preference store while the panel and the
 * secrets stay, so whatever the new run knows came from storage. Most tests sign in first, then
 * act, and compare what each store holds afterwards. Scripted panel rules supply failures, delays
 * and odd bodies, and the panel's record of requests shows what was sent or held back.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "fake_panel.h"
#include "model/proxy_providers.h"
#include "panel/account_data.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "panel_test_support.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "profiles/subscription_profile.h"
#include "test_support.h"

namespace {

const QString kEmail = QStringLiteral("demo@quorvane.test");
const QString kPassword = QStringLiteral("demo-password");

// A secret store whose writes under one key fail.
class FailingSecretStore : public MemorySecretStore {
 public:
  explicit FailingSecretStore(QString failingKey) : failingKey_(std::move(failingKey)) {}
  // Fails by returning a status, not by throwing. Other keys go through to the base class, and
  // reads are not touched.
  QCoro::Task<SecretStatus> write(QString key, QString value) override {
    if (key == failingKey_) co_return SecretStatus{QStringLiteral("locked")};
    co_return co_await MemorySecretStore::write(key, value);
  }

 private:
  QString failingKey_;
};

// One app run: a client, a session and its operations over the shared stores.
struct AppRun {
  // The panel and both stores are taken by reference and must outlive the run. That is what lets a
  // second run find what the first one stored.
  AppRun(FakePanel& panel, SecretStore& secrets, PreferencesStore& preferences)
      : client(optionsFor({}, panel)),
        session(client, secrets, preferences, container),
        signIn(session),
        account(session, signIn) {}

  PanelApiClient client;
  ProviderContainer container;
  SessionStore session;
  SignIn signIn;
  AccountData account;
};

class Session : public testing::Test {
 protected:
  // The run is built in the body because it needs the preference store that the initializer list
  // creates.
  Session()
      : preferences(
            std::make_unique<PreferencesStore>(directory.filePath(QStringLiteral("p.json")))) {
    run = std::make_unique<AppRun>(panel, secrets, *preferences);
    run->client.setApiBaseUrl(panel.apiBase());
  }

  // Drops the run and the preference store and opens both again, as a restart does.
  void restart() {
    // Writes out what is still pending, because the new store knows only what is in the file.
    await(preferences->flush());
    // The run goes before the store, since its session still refers to the old one.
    run.reset();
    preferences = std::make_unique<PreferencesStore>(directory.filePath(QStringLiteral("p.json")));
    // The new client is not given the panel's address. A test that needs it has to store it first
    // and let the session restore it.
    run = std::make_unique<AppRun>(panel, secrets, *preferences);
  }

  // No value means the key was never written. A key that was cleared by an empty write gives an
  // empty string instead, and some checks tell the two apart.
  std::optional<QString> secret(const char* key) {
    return await(secrets.read(QString::fromLatin1(key))).value;
  }

  FakePanel panel;
  QTemporaryDir directory;
  MemorySecretStore secrets;
  // Declared after the directory and before the run, so that on destruction the run goes first,
  // then the store, then the files.
  std::unique_ptr<PreferencesStore> preferences;
  std::unique_ptr<AppRun> run;
};

// Where the secure store refuses (no credential service), the sign-in works for this run and
// says why it will not be there at the next start: the token, or the password automatic login
// needs. Where it keeps them, nothing is said.
TEST_F(Session, ASignInThatCannotBeKeptSaysWhy) {
  struct Case {
    const char* failingKey;
    bool autoLogin;
    // Whether saving the account has to return the store's reason.
    bool told;
  };
  // The last case refuses the password too, but without automatic login nobody needs it at the
  // next start, so nothing is reported.
  for (const Case& c :
       {Case{SessionStore::kAuthToken, false, true}, Case{SessionStore::kPassword, true, true},
        Case{SessionStore::kPassword, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.failingKey << ", auto login " << c.autoLogin);
    FailingSecretStore refusing(QString::fromLatin1(c.failingKey));
    // A run of its own over the refusing store; the panel and the preferences are the fixture's.
    AppRun refused(panel, refusing, *preferences);
    refused.client.setApiBaseUrl(panel.apiBase());
    // The login completes even when the token cannot be stored. The reason comes out only from the
    // save that follows.
    await(refused.signIn.login(kEmail, kPassword));
    EXPECT_EQ(await(refused.signIn.saveRememberedAccount(kEmail, kPassword, c.autoLogin)),
              c.told ? std::optional<QString>(QStringLiteral("locked")) : std::nullopt);
  }
  await(run->signIn.login(kEmail, kPassword));
  EXPECT_EQ(await(run->signIn.saveRememberedAccount(kEmail, kPassword, true)), std::nullopt);
}

TEST_F(Session, SignInStoresTheTokenSecurelyAndTheNextRequestCarriesIt) {
  // Both values carry spaces around them, and the request body checked below must not.
  await(run->signIn.login(QStringLiteral("  ") + kEmail, kPassword + QStringLiteral(" ")));
  await(run->signIn.saveRememberedAccount(kEmail, kPassword, true));
  await(run->client.fetchUserInfo());

  EXPECT_EQ(secret(SessionStore::kAuthToken), QStringLiteral("demo-token"));
  EXPECT_EQ(secret(SessionStore::kPassword), kPassword);
  const Json requests = panel.requestsTo(QStringLiteral("/api/v1/user/info"));
  ASSERT_EQ(requests.size(), 1u);
  // The header holds the bare token, with no scheme in front.
  EXPECT_EQ(requests[0]["headers"]["authorization"], "demo-token");
  const Json login = panel.requestsTo(QStringLiteral("/api/v1/passport/auth/login"));
  // The body is form-encoded, so the @ becomes %40, and the added spaces are gone.
  EXPECT_EQ(login[0]["body"], "email=demo%40quorvane.test&password=demo-password");

  // Neither credential reaches the preference file.
  await(preferences->flush());
  QFile file(preferences->filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  EXPECT_FALSE(stored.contains("demo-token"));
  EXPECT_FALSE(stored.contains("demo-password"));
  // The address may be in the file. Finding it also shows that the account was really written, so
  // the two checks above did not pass on an empty file.
  EXPECT_TRUE(stored.contains("demo@quorvane.test"));
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("autoLogin")), true);
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("rememberAccount")), false);
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("hasLoggedInBefore")), true);
}

TEST_F(Session, RestartRestoresTheSessionAndTheRoute) {
  // Nothing is stored yet, so the start leads to the login page.
  EXPECT_EQ(await(run->session.restoreStartRoute()), QStringLiteral("/login"));
  await(run->signIn.login(kEmail, kPassword));
  // Stored by hand, because the fixture set the address only on the client, and the restart drops
  // that client.
  await(preferences->setPreferenceString(QStringLiteral("api_base_url"), panel.apiBase()));
  restart();

  EXPECT_EQ(await(run->session.restoreStartRoute()), QStringLiteral("/home"));
  EXPECT_EQ(run->client.currentApiBaseUrl(), panel.apiBase());
  // This request works only if the restored client has both the address and the token.
  EXPECT_EQ(await(run->client.fetchUserInfo()).data.email, kEmail);

  // An empty stored token counts as none.
  await(secrets.write(QStringLiteral("auth_token"), QString()));
  restart();
  EXPECT_EQ(await(run->session.restoreStartRoute()), QStringLiteral("/login"));
}

TEST_F(Session, ClearTextCredentialsOfEarlierVersionsMoveToTheSecureStore) {
  // Puts a token where only preferences belong, then restarts so that a new session finds it
  // there.
  await(preferences->setPreferenceString(QStringLiteral("auth_token"), QStringLiteral("old")));
  restart();
  // Working out the start route also moves the token, and the moved token already counts as a
  // sign-in.
  EXPECT_EQ(await(run->session.restoreStartRoute()), QStringLiteral("/home"));
  EXPECT_EQ(secret(SessionStore::kAuthToken), QStringLiteral("old"));
  // The clear-text copy has to go, or the token would still be readable in the file.
  EXPECT_FALSE(preferences->containsPreference(QStringLiteral("auth_token")));
}

TEST_F(Session, LoginFailuresGiveTheirTextsAndStoreNothing) {
  struct Case {
    int status;
    Json body;
    QString expected;
  };
  // The bodies cover a message that is trimmed (" server down " gives "server down"), an error
  // without a message, an array where an object is expected, an empty token, and no body at all.
  // The last three come with status 200, so the status alone does not make a login succeed.
  const std::vector<Case> cases = {
      {500, {{"message", " server down "}}, QStringLiteral("server down")},
      {500, Json::object(), QStringLiteral("Login failed, please retry")},
      {200, Json::array({1}), QStringLiteral("Login failed, server returned format error（200）")},
      {200, {{"data", {{"auth_data", ""}}}}, QStringLiteral("Login failed, please retry")},
      {200, nullptr, QStringLiteral("Login failed, server returned empty data")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    Json rule = {{"path", "/api/v1/passport/auth/login"}, {"status", c.status}};
    // A null case stands for an empty body, which is sent as raw text because it is not a JSON
    // value.
    if (c.body.is_null())
      rule["body"] = "";
    else
      rule["json"] = c.body;
    panel.script(Json::array({rule}));
    EXPECT_EQ(failureOf([&] { await(run->signIn.login(kEmail, kPassword)); }), c.expected);
    // A failed login may leave a token neither in the client nor in the secret store.
    EXPECT_FALSE(await(run->client.authToken()));
    EXPECT_FALSE(secret(SessionStore::kAuthToken));
  }
}

TEST_F(Session, PasswordsAreCheckedAlikeWhenUsedAndWhenSet) {
  // Nine characters as typed but only five once trimmed, one below the minimum of six. A check
  // made before trimming would let it pass.
  const QString shortPassword = QStringLiteral("  12345  ");
  const QString tooShort = QStringLiteral("Password length cannot be less than 6 characters");
  EXPECT_EQ(failureOf([&] { await(run->signIn.login(kEmail, shortPassword)); }), tooShort);
  EXPECT_EQ(failureOf([&] {
              await(run->signIn.registerAccount(kEmail, shortPassword, QString(), std::nullopt));
            }),
            tooShort);
  EXPECT_EQ(failureOf([&] {
              await(run->signIn.resetPassword(kEmail, shortPassword, QStringLiteral("1")));
            }),
            tooShort);
  // Here the old password is long enough, so it is the new one that is refused.
  EXPECT_EQ(failureOf([&] { await(run->signIn.changePassword(kPassword, shortPassword)); }),
            tooShort);
  // All four calls were refused before anything was sent.
  EXPECT_TRUE(panel.requests().empty());

  // Six characters pass, trimmed as at sign-in.
  panel.script(Json::array(
      {{{"path", "/api/v1/passport/auth/register"}, {"json", {{"data", {{"auth_data", "x"}}}}}}}));
  // The scripted answer keeps the panel's own length rule out of this, so only the client's
  // minimum is tested.
  await(run->signIn.registerAccount(kEmail, QStringLiteral(" 123456 "), QString(), std::nullopt));
  const Json sent = panel.requestsTo(QStringLiteral("/api/v1/passport/auth/register"));
  ASSERT_EQ(sent.size(), 1u);
  // The closing & marks the end of the value. A space kept after the 6 would be encoded in between
  // and the search would fail.
  EXPECT_NE(sent[0]["body"].get<std::string>().find("password=123456&"), std::string::npos);
}

TEST_F(Session, SignOutClearsTheListedKeysAndKeepsTheRest) {
  await(run->signIn.login(kEmail, kPassword));
  await(run->signIn.saveRememberedAccount(kEmail, kPassword, false));
  await(preferences->setPreferenceString(QStringLiteral("api_base_url"), panel.apiBase()));
  // From here on, state is moved away from its defaults, so that the checks below show a real
  // reset and not values that never changed.
  run->session.setCurrencySymbol(QStringLiteral("$"), true);
  run->container.notifier(userInfoProvider).setState(UserInfo{kEmail, 1, 2});
  run->session.noticePopupShown = true;
  run->session.checkInReminderDone = true;

  // The result lists the keys that could not be cleared, so empty means that all of them were.
  EXPECT_TRUE(await(run->signIn.signOut()).isEmpty());

  // The next sign-in offers the notice popup and the check-in again.
  EXPECT_FALSE(run->session.noticePopupShown);
  EXPECT_FALSE(run->session.checkInReminderDone);

  EXPECT_FALSE(await(run->client.authToken()));
  // A cleared secret may be missing or empty, and both count as gone.
  EXPECT_FALSE(secret(SessionStore::kAuthToken).value_or(QString()).size());
  EXPECT_FALSE(secret(SessionStore::kPassword).value_or(QString()).size());
  EXPECT_EQ(preferences->getPreferenceString(QStringLiteral("email")), QString());
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("autoLogin")), false);
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("rememberAccount")), false);
  // This flag and the panel's address survive a plain sign-out. The account page's logout, tested
  // at the end, resets the flag as well.
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("hasLoggedInBefore")), true);
  EXPECT_EQ(preferences->getPreferenceString(QStringLiteral("api_base_url")), panel.apiBase());
  EXPECT_EQ(run->container.read(currencySymbolProvider), QStringLiteral("¥"));
  EXPECT_FALSE(run->container.read(userInfoProvider));
  // The cached symbol may still be there when the sign-out returns, so its removal is waited for
  // and not checked at once.
  EXPECT_TRUE(waitUntil(
      [&] { return !preferences->containsPreference(QStringLiteral("cached_currency_symbol")); }));
}

TEST(SessionClearing, AttemptsEveryKeyAndReportsTheFailures) {
  FakePanel panel;
  QTemporaryDir directory;
  FailingSecretStore secrets(QStringLiteral("auth_token"));
  PreferencesStore preferences(directory.filePath(QStringLiteral("p.json")));
  AppRun run(panel, secrets, preferences);
  await(secrets.MemorySecretStore::write(QStringLiteral("password"), kPassword));
  await(preferences.setPreferenceBool(QStringLiteral("autoLogin"), true));

  // One refused key must not stop the others: the flag and the password are cleared although the
  // token's write fails.
  EXPECT_EQ(await(run.session.clearAuthPreferences()), QStringList{QStringLiteral("auth_token")});
  EXPECT_EQ(preferences.getPreferenceBool(QStringLiteral("autoLogin")), false);
  // Clearing writes an empty value, so the key is still present. That is also why a store that
  // refuses writes gets its key reported.
  EXPECT_EQ(await(secrets.read(QStringLiteral("password"))).value, QString());
}

TEST_F(Session, AutomaticLoginForgetsTheAccountOnlyWhenThePanelRefusesTheToken) {
  await(run->signIn.login(kEmail, kPassword));
  await(run->signIn.saveRememberedAccount(kEmail, kPassword, true));

  EXPECT_EQ(await(run->signIn.tryAutoLogin()), AutoLoginOutcome::signedIn);

  // Nothing listens on this port, so the panel cannot answer. That says nothing about the token,
  // and the password, the flag and the token must all be kept.
  run->client.setApiBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort()));
  EXPECT_EQ(await(run->signIn.tryAutoLogin()), AutoLoginOutcome::unreachable);
  EXPECT_EQ(secret(SessionStore::kPassword), kPassword);
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("autoLogin")), true);
  EXPECT_TRUE(await(run->client.authToken()));

  run->client.setApiBaseUrl(panel.apiBase());
  // Now the panel does answer and refuses the token, which is the one outcome here that forgets
  // the account.
  run->client.setAuthToken(QStringLiteral("stale"));
  EXPECT_EQ(await(run->signIn.tryAutoLogin()), AutoLoginOutcome::expired);
  EXPECT_EQ(secret(SessionStore::kPassword), QString());
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("autoLogin")), false);
  EXPECT_FALSE(await(run->client.authToken()));
}

TEST_F(Session, ALateAnswerAfterSignOutChangesNothing) {
  await(run->signIn.login(kEmail, kPassword));
  panel.script(Json::array({{{"path", "/api/v1/user/getSubscribe"},
                             {"delay", 1},
                             {"json", {{"data", {{"plan", {{"id", 3}, {"name", "P"}}}}}}}}}));
  // The task starts as soon as it is called, so the request is under way while the test goes on.
  QCoro::Task<> refresh = run->account.refreshSubscribeInfo();
  // Long enough for the request to leave, and well short of the one-second delay of its answer, so
  // the sign-out falls in between.
  spinFor(std::chrono::milliseconds(300));
  await(run->signIn.signOut());
  // Waits for the late answer to be handled. Without this the checks would pass before it could do
  // harm.
  await(std::move(refresh));

  EXPECT_FALSE(run->container.read(subscribeInfoProvider));
  await(preferences->flush());
  EXPECT_FALSE(preferences->containsPreference(QStringLiteral("cached_subscribe_info")));
}

TEST_F(Session, RefreshesFillAndRestoreTheCaches) {
  await(run->signIn.login(kEmail, kPassword));
  await(run->account.refreshAccountInBackground());
  // Asserted because the cache checks after the restart mean nothing if the refresh filled
  // nothing.
  ASSERT_TRUE(run->container.read(subscribeInfoProvider));
  restart();
  // The new container starts empty and no refresh follows, so the values read below can only come
  // from the caches.
  await(run->session.restoreCachedUserInfo());
  await(run->session.restoreCachedSubscribeInfo());
  await(run->session.restoreCurrencySymbol());
  EXPECT_EQ(run->container.read(userInfoProvider)->email, kEmail);
  EXPECT_TRUE(run->container.read(subscribeInfoProvider)->subscribeUrl);

  // A cache that is not a JSON object is ignored.
  await(
      preferences->setPreferenceString(QStringLiteral("cached_user_info"), QStringLiteral("[1]")));
  restart();
  await(run->session.restoreCachedUserInfo());
  EXPECT_FALSE(run->container.read(userInfoProvider));
}

TEST_F(Session, CurrencyRefreshRunsAtMostEveryTenMinutesUnlessForced) {
  await(run->signIn.login(kEmail, kPassword));
  panel.script(Json::array(
      {{{"path", "/api/v1/user/comm/config"}, {"json", {{"data", {{"currency_symbol", "$"}}}}}}}));
  await(run->signIn.refreshCurrencySymbol());
  // Falls within ten minutes of the first call, so it sends nothing and the count stays at one.
  await(run->signIn.refreshCurrencySymbol());
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/comm/config")).size(), 1u);
  EXPECT_EQ(run->container.read(currencySymbolProvider), QStringLiteral("$"));
  // The forced call ignores the interval and brings the count to two.
  await(run->signIn.refreshCurrencySymbol(true));
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/comm/config")).size(), 2u);
}

// A panel that holds the currency request: the refresh gives up after 5 s, the symbol stays and
// the refresh counts as not done, so the next one asks again.
TEST_F(Session, ACurrencyRefreshWaitsAtMostFiveSecondsForAHangingPanel) {
  await(run->signIn.login(kEmail, kPassword));
  // The rule holds for one request only, so the second refresh is not delayed by it.
  panel.script(Json::array({{{"path", "/api/v1/user/comm/config"},
                             {"times", 1},
                             {"delay", 40},
                             {"json", {{"data", {{"currency_symbol", "$"}}}}}}}));
  QElapsedTimer clock;
  clock.start();
  await(run->signIn.refreshCurrencySymbol(true));
  // Well before the panel answers (40 s) or the client's own receive time-out (35 s).
  EXPECT_LT(clock.elapsed(), 20000);
  // The lower bound shows that the refresh did wait. It lies half a second under the limit to
  // leave room for a timer that fires a little early.
  EXPECT_GE(clock.elapsed(), 4500);
  EXPECT_EQ(run->container.read(currencySymbolProvider), QStringLiteral("¥"));
  await(run->signIn.refreshCurrencySymbol());
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/comm/config")).size(), 2u);
}

TEST_F(Session, StartUpCleanUpDeletesOnlyCopiesOfTheOwnSubscription) {
  auto profile = [](qint64 id, const char* url) {
    Profile p;
    p.id = id;
    p.url = QString::fromLatin1(url);
    return p;
  };
  // Profile 1 is the own address written differently: a lower-case host and the default port 443
  // spelled out. Profile 3 differs only in its token, which makes it another subscription, and
  // profile 4 has no address to compare.
  run->container.notifier(profilesProvider)
      .setState(
          {profile(subscriptionProfileId, "https://Panel.example/api/v1/client/subscribe?token=a"),
           profile(1, "https://panel.example:443/api/v1/client/subscribe?token=a"),
           profile(2, "https://other.example/subscribe?token=z"),
           profile(3, "https://panel.example/api/v1/client/subscribe?token=b"), profile(4, "")});
  QList<qint64> deleted;
  run->account.removeDuplicateSubscriptionProfiles([&](qint64 id) { deleted << id; });
  // The own profile matches its own address but must never be deleted as a copy of itself.
  EXPECT_EQ(deleted, QList<qint64>{1});
}

}  // namespace

namespace {

TEST_F(Session, AccountPageLogoutDeletesTheSubscriptionProfileAndForgetsTheSignIn) {
  await(run->signIn.login(kEmail, kPassword));
  await(run->signIn.saveRememberedAccount(kEmail, kPassword, true));
  Profile own;
  own.id = subscriptionProfileId;
  own.url = QStringLiteral("https://panel.example/subscribe?token=a");
  Profile other;
  other.id = 2;
  other.url = QStringLiteral("https://other.example/subscribe");
  run->container.notifier(profilesProvider).setState({own, other});
  QList<qint64> deleted;
  // The deletion is passed in as a coroutine. It may record into a local list because the whole
  // logout is awaited before that list goes out of scope.
  const QStringList failed =
      await(run->signIn.signOutAndClearSubscription([&](qint64 id) -> QCoro::Task<> {
        deleted << id;
        co_return;
      }));
  EXPECT_TRUE(failed.isEmpty());
  // Only the profile with the reserved id goes; the one from another provider stays.
  EXPECT_EQ(deleted, QList<qint64>{subscriptionProfileId});
  EXPECT_FALSE(await(run->client.authToken()).has_value());
  // Unlike a plain sign-out, this logout also forgets that anyone signed in before.
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("hasLoggedInBefore")), false);
  EXPECT_EQ(preferences->getPreferenceBool(QStringLiteral("autoLogin")), false);
}

}  // namespace
