#include "subscription_sync_fixture.h"

#include <QFutureWatcher>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "profiles/profiles_dao.h"

SubscriptionSyncTest::SubscriptionSyncTest() {
  loadMessages(*parseLocale(QStringLiteral("en")));
  EXPECT_EQ(startCore(), QString());
  // The downloader is handed this directory further down, so it is created first.
  QDir(home.path()).mkpath(QStringLiteral("tmp"));
  database = std::make_unique<AppDatabase>(
      storeDirectory.filePath(QString::fromLatin1(AppDatabase::kFileName)));
  source = std::make_unique<DatabaseAppDataSource>(*database);
  // The container gets only a raw pointer. source owns the object and is declared before container
  // in the class, so it is destroyed after it.
  container.setStartValue(appDataSourceProvider, source.get());
  currentProfileListening = container.listen(
      currentProfileIdProvider, [](const std::optional<qint64>&, const std::optional<qint64>&) {});
  preferences =
      std::make_unique<PreferencesStore>(storeDirectory.filePath(QStringLiteral("p.json")));
  panelClient = std::make_unique<PanelApiClient>(panelOptions(panel));
  panelClient->setApiBaseUrl(panel.apiBase());
  session = std::make_unique<SessionStore>(*panelClient, secrets, *preferences, container);
  signInOperations = std::make_unique<SignIn>(*session);
  account = std::make_unique<AccountData>(*session, *signInOperations);

  RequestServiceOptions requestOptions;
  requestOptions.transferTimeout = 2s;
  requestOptions.userAgent = [] { return QStringLiteral("quorvane-test"); };
  requestOptions.route = [] { return ProxyRoute{}; };
  requests = std::make_unique<RequestService>(requestOptions);
  downloader = std::make_unique<ProfileDownloader>(*requests, *client, home.path(),
                                                   home.filePath(QStringLiteral("tmp")));
  // The last argument limits how long a download may take; a test that needs a shorter limit
  // builds its own object.
  downloads = std::make_shared<SubscriptionDownloads>(
      *panelClient, [this](Profile profile) { return downloader->downloadProfile(profile); }, 2s);

  // Only records the request. No set-up runs, so applied shows what the sync asked for and with
  // which flags.
  actions.applyProfile = [this](ApplyRequest request) -> QCoro::Task<> {
    applied.append(request);
    co_return;
  };
  actions.saveProfileAndSelectIfNone = [this](const Profile& profile) {
    container.notifier(profilesProvider).putProfile(profile);
    // A profile that is already current stays so; the id is set only when there is none.
    if (!container.read(currentProfileIdProvider))
      container.notifier(currentProfileIdProvider).setState(profile.id);
  };
  actions.saveProfileAndReapply = [this](const Profile& profile) {
    container.notifier(profilesProvider).putProfile(profile);
    reapplied.append(profile);
  };
  actions.deleteProfile = [this](qint64 id) -> QCoro::Task<> {
    // Works on a copy of the list and hands it back whole. The table follows later, which tests
    // await with rowsBecome.
    QList<Profile> kept = container.read(profilesProvider);
    kept.removeIf([id](const Profile& profile) { return profile.id == id; });
    container.notifier(profilesProvider).setProfiles(kept);
    co_return;
  };
}

SubscriptionSyncTest::~SubscriptionSyncTest() = default;

PanelClientOptions SubscriptionSyncTest::panelOptions(const FakePanel& panel) {
  PanelClientOptions options = PanelClientOptions::builtIn();
  // Without config sources, and with both lookup addresses on the fake panel, the tests do not
  // depend on the built-in ones. The 10 ms step keeps retries quick.
  options.configSources = {};
  options.aliDnsUrl = panel.url(QStringLiteral("/resolve"));
  options.cloudflareUrl = panel.url(QStringLiteral("/dns-query"));
  options.retryStep = 10ms;
  return options;
}

Profile SubscriptionSyncTest::urlProfile(qint64 id, const QString& url) {
  Profile profile;
  profile.id = id;
  profile.label = QStringLiteral("profile %1").arg(id);
  profile.url = url;
  return profile;
}

void SubscriptionSyncTest::scriptSubscription(const Json& changes, double delaySeconds) {
  // The default answer is a usable plan that expires in 86400 seconds, one day from now. update()
  // replaces whole top-level keys, so a changed "plan" must bring both its id and its name.
  Json data = {{"plan_id", 1},
               {"expired_at", QDateTime::currentSecsSinceEpoch() + 86400},
               {"subscribe_url", subscriptionUrl().toStdString()},
               {"plan", {{"id", 1}, {"name", "Demo monthly"}}}};
  data.update(changes);
  panel.script(Json::array({{{"path", "/api/v1/user/getSubscribe"},
                             {"json", {{"data", data}}},
                             {"delay", delaySeconds}}}));
}

void SubscriptionSyncTest::signIn() {
  // The token goes straight into the session store, without passing through signInOperations.
  await(session->storeAuthToken(QStringLiteral("demo-token")));
}

void SubscriptionSyncTest::storeProfiles(const QList<Profile>& profiles) {
  container.notifier(profilesProvider).setProfiles(profiles);
  EXPECT_TRUE(
      rowsBecome([&](const QList<Profile>& rows) { return rows.size() == profiles.size(); }));
}

QList<Profile> SubscriptionSyncTest::storedRows() {
  QFuture<QList<Profile>> query = database->profilesDao().profilesQuery();
  QFutureWatcher<QList<Profile>> watcher;
  watcher.setFuture(query);
  // result() blocks until the query is done, so the wait comes first.
  EXPECT_TRUE(waitUntil([&] { return query.isFinished(); }));
  return query.result();
}

bool SubscriptionSyncTest::rowsBecome(const std::function<bool(const QList<Profile>&)>& condition) {
  // Each poll queries the table anew, so the condition sees the rows as they are at that moment.
  return waitUntil([&] { return condition(storedRows()); });
}

std::size_t SubscriptionSyncTest::requestCount(const QString& path) {
  return panel.requestsTo(path).size();
}

std::optional<Profile> rowWithId(const QList<Profile>& rows, qint64 id) {
  const Profile* found = findProfileById(rows, id);
  // The profile is copied out of the list, so the result stays valid when rows was a temporary, as
  // with container.read() in the tests.
  return found ? std::optional<Profile>(*found) : std::nullopt;
}
