/*
 * Sets up the surroundings an account page needs in a test: a preference file in a temporary
 * directory, a secret store that can be made to refuse, a client aimed at the local panel, a
 * session and a shown window. The constructor builds them in dependency order, since the session
 * takes the client, stores and container, and sign-in takes the session. Tests then seed state,
 * pass services() to a page, show it and read back what was recorded.
 */
#include "account_fixture.h"

#include <QTest>
#include <QVBoxLayout>

#include "controls/message_queue.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "panel/account_providers.h"
#include "test_support.h"

namespace {

// Works for both SecretRead and SecretStatus because each can be default-constructed and has an
// `error` member.
template <typename Outcome>
Outcome refusedWith(const QString& reason) {
  Outcome refused;
  refused.error = reason;
  return refused;
}

}  // namespace

QCoro::Task<SecretRead> RefusableSecretStore::read(QString key) {
  if (refusal) co_return refusedWith<SecretRead>(*refusal);
  co_return co_await MemorySecretStore::read(std::move(key));
}

// A refused write never reaches the memory store, so the earlier value is still there once
// `refusal` is cleared.
QCoro::Task<SecretStatus> RefusableSecretStore::write(QString key, QString value) {
  if (refusal) co_return refusedWith<SecretStatus>(*refusal);
  co_return co_await MemorySecretStore::write(std::move(key), std::move(value));
}

QCoro::Task<SecretStatus> RefusableSecretStore::remove(QString key) {
  if (refusal) co_return refusedWith<SecretStatus>(*refusal);
  co_return co_await MemorySecretStore::remove(std::move(key));
}

AccountFixture::AccountFixture(bool reachable, int width, int height) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  preferences =
      std::make_unique<PreferencesStore>(directory.filePath(QStringLiteral("preferences.json")));
  PanelClientOptions options = PanelClientOptions::builtIn();
  // closedPort() supplies a port for the unreachable case, so loading fails locally without
  // depending on an outside host.
  options.configSources = {
      reachable ? panel.url(QStringLiteral("/config/remote.json"))
                : QStringLiteral("http://127.0.0.1:%1/config.json").arg(closedPort())};
  // Both DNS lookups go to the local panel in either mode, which keeps them off the public
  // resolvers.
  options.aliDnsUrl = panel.url(QStringLiteral("/resolve"));
  options.cloudflareUrl = panel.url(QStringLiteral("/dns-query"));
  options.retryStep = 10ms;
  client = std::make_unique<PanelApiClient>(options);
  session = std::make_unique<SessionStore>(*client, secrets, *preferences, container);
  signInOperations = std::make_unique<SignIn>(*session);
  window.resize(width, height);
  // A layout constructed with a widget installs itself there and is owned by it, so no pointer is
  // kept.
  new QVBoxLayout(&window);
  window.layout()->setContentsMargins(0, 0, 0, 0);
  overlay = new OverlayHost(&window, container);
  profilesListening =
      container.listen(profilesProvider, [](const QList<Profile>&, const QList<Profile>&) {});
  // Counts each notification whatever its values, so a repeated signal shows up as a higher
  // number.
  signalListening = container.listen(loginSignalProvider, [this](bool, bool) { ++loginSignals; });
  window.show();
  // The result is ignored, so a platform that does not expose the window in time does not stop the
  // setup.
  [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
}

AccountFixture::~AccountFixture() = default;

AccountServices AccountFixture::services() {
  // The deletion callback only records the id and captures `this`, so the services must not be
  // used after the fixture is gone.
  return AccountServices{container,
                         *overlay,
                         routes,
                         *client,
                         *session,
                         *signInOperations,
                         [this](qint64 id) -> QCoro::Task<> {
                           deletedProfiles.append(id);
                           co_return;
                         }};
}

// Adding the page to the layout makes the window its parent. The window is already visible, so the
// page needs its own show(), and processing events lets pending layout work run before the test
// looks at it.
void AccountFixture::show(QWidget* page) {
  window.layout()->addWidget(page);
  page->show();
  QCoreApplication::processEvents();
}

// A null password leaves any stored one as it is; it does not remove it.
void AccountFixture::setStoredPreferences(const Json& values,
                                          const std::optional<QString>& password) {
  await(preferences->setPreferences(values));
  if (password)
    await(session->writeSecret(QString::fromLatin1(SessionStore::kPassword), *password));
}

// Sets the API address directly, so no configuration load is needed before the token is stored.
void AccountFixture::signIn() {
  client->setApiBaseUrl(panel.apiBase());
  await(session->storeAuthToken(QStringLiteral("demo-token")));
}

std::optional<QString> AccountFixture::storedSecret(const QString& key) {
  return await(session->readSecret(key));
}

// Gives an empty string when no message is shown, the same as for a message with empty text.
QString AccountFixture::shownMessage() const {
  const CommonMessage* message = overlay->messages().shown();
  return message ? message->text : QString();
}
