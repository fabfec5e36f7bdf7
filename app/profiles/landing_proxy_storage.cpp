/*
 * Splits the chain proxy settings over two places: a JSON document in the preferences and one
 * secret per proxy id in the secure store. Loading reads the document, moves passwords found in
 * clear to the secure store, then fills each proxy from there. Saving writes the secrets, then the
 * document, and last removes the secrets of dropped proxies. Both begin with readDocument and turn
 * its std::invalid_argument into an error text.
 */
#include "profiles/landing_proxy_storage.h"

#include <QSet>
#include <stdexcept>

#include "base/app_logger.h"
#include "base/json.h"
#include "model/landing_proxy_password.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"
#include "profiles/landing_proxy_json.h"

namespace {

const QString kKey = QString::fromLatin1(LandingProxyStorage::kPreferenceKey);

QSet<QString> idsOf(const LandingProxyStore& store) {
  QSet<QString> ids;
  for (const LandingProxy& proxy : store.items) ids.insert(proxy.id);
  return ids;
}

}  // namespace

std::optional<LandingProxyStore> LandingProxyStorage::readDocument() const {
  const std::optional<QString> text = preferences_.getPreferenceString(kKey);
  if (!text) return std::nullopt;
  const std::optional<Json> document = parseJson(text->toStdString());
  if (!document) throw std::invalid_argument("the document is not JSON");
  return landingProxyStoreFromJson(*document);
}

QCoro::Task<LandingProxyLoad> LandingProxyStorage::loadLandingProxyStore() {
  LandingProxyLoad load;
  std::optional<LandingProxyStore> stored;
  try {
    stored = readDocument();
  } catch (const std::invalid_argument& failure) {
    load.error = QStringLiteral("The chain proxy settings cannot be read: ") +
                 QString::fromUtf8(failure.what());
    co_return load;
  }
  // Without a document the result is an empty store and no error, so it counts as readable and may
  // be saved over.
  if (!stored) co_return load;
  const bool movedClear = co_await moveClearPasswords(*stored);
  LandingProxyStore store = *stored;
  for (LandingProxy& proxy : store.items) {
    const std::optional<QString> secret = co_await readLandingProxyPassword(secrets_, proxy.id);
    // Without a secret the password from the document stays, so a proxy whose password could not
    // be moved still has it.
    if (secret) proxy.password = *secret;
  }
  // landingProxyStoreToJson blanks the passwords, so the document is rewritten only once each
  // clear password has a secret. Rewriting after a failed move could destroy the only copy.
  if (movedClear) {
    const QString document = QString::fromStdString(landingProxyStoreToJson(store).dump());
    const bool written = co_await preferences_.setPreferenceString(kKey, document);
    if (!written)
      appLog(QStringLiteral("Could not remove the chain proxy passwords from the preferences"),
             LogLevel::warning);
  }
  load.store = store;
  co_return load;
}

// True when the document held passwords in clear and each of them is now in the secure store
// (one stored there before wins over the clear one).
QCoro::Task<bool> LandingProxyStorage::moveClearPasswords(const LandingProxyStore& stored) {
  bool found = false;
  for (const LandingProxy& proxy : stored.items) {
    if (proxy.password.isEmpty()) continue;
    found = true;
    const QString key = landingProxyPasswordKey(proxy.id);
    const SecretRead kept = co_await secrets_.read(key);
    // It is unknown here whether a secret already exists, and writing could replace it, so the
    // move stops and the document keeps its clear passwords. Proxies moved earlier in the loop are
    // found in the secure store on the next load.
    if (!kept.ok()) co_return false;
    if (kept.value) continue;
    const SecretStatus moved = co_await secrets_.write(key, proxy.password);
    if (!moved.ok()) {
      appLog(QStringLiteral("Could not move a chain proxy password to the secure store: ") +
                 moved.error,
             LogLevel::warning);
      co_return false;
    }
  }
  co_return found;
}

QCoro::Task<QString> LandingProxyStorage::saveLandingProxyStore(LandingProxyStore store) {
  // Read before anything is written, both to refuse replacing an unreadable document and to know
  // which ids the new store drops.
  std::optional<LandingProxyStore> previous;
  try {
    previous = readDocument();
  } catch (const std::invalid_argument& failure) {
    co_return QStringLiteral("The stored chain proxy settings cannot be read, so they are kept: ") +
        QString::fromUtf8(failure.what());
  }
  for (const LandingProxy& proxy : store.items) {
    const QString key = landingProxyPasswordKey(proxy.id);
    SecretStatus status;
    // An empty password removes the secret, so that the next load does not bring the old one back.
    if (proxy.password.isEmpty())
      status = co_await secrets_.remove(key);
    else
      status = co_await secrets_.write(key, proxy.password);
    if (!status.ok())
      co_return QStringLiteral("Could not keep the chain proxy password: ") + status.error;
  }
  const QString document = QString::fromStdString(landingProxyStoreToJson(store).dump());
  const bool written = co_await preferences_.setPreferenceString(kKey, document);
  if (!written) co_return QStringLiteral("Could not save the chain proxy settings");
  const QSet<QString> kept = idsOf(store);
  // Runs only after the new document is stored: if that write fails, the old document still lists
  // these proxies and needs their secrets. With ids 1 and 2 stored and 2 and 3 saved, only the
  // secret of 1 goes. A failed removal is just logged, since the settings themselves are saved by
  // then.
  for (const QString& id : previous ? idsOf(*previous) : QSet<QString>()) {
    if (kept.contains(id)) continue;
    const QString key = landingProxyPasswordKey(id);
    const SecretStatus removed = co_await secrets_.remove(key);
    if (!removed.ok())
      appLog(QStringLiteral("Could not delete a chain proxy password: ") + removed.error,
             LogLevel::warning);
  }
  co_return QString();
}
