/*
 * Reads and writes the settings' entries in the preference store, with the Config as JSON text
 * inside a string value. Reads give nothing for a missing and for an unreadable entry alike, and
 * the hasUnreadable checks tell the two apart by asking whether the key exists. Values that belong
 * together go into one setPreferences call. Unreadable text is copied under a fresh key before
 * "config" is removed or rewritten.
 */
#include "model/config_preferences.h"

#include <QDateTime>

#include "base/app_logger.h"

QCoro::Task<bool> ConfigPreferences::saveConfigPreference(Config config) {
  // The object may be destroyed while the store writes, so the token is taken before the first
  // suspension and checked before davPassword_ is used; the account is copied out early for the
  // later step.
  const auto alive = life_.watch();
  const std::optional<DAVProps> account = config.davProps;
  PreferencesStore::Document values = PreferencesStore::Document::object();
  values[kConfigKey.toStdString()] = Json(config).dump();
  const bool stored = co_await store_.setPreferences(std::move(values));
  if (!isGone(alive)) co_await davPassword_.keep(account);
  co_return stored;
}

QCoro::Task<bool> ConfigPreferences::saveMigratedConfig(Config config) {
  PreferencesStore::Document values = PreferencesStore::Document::object();
  values[kVersionKey.toStdString()] = kCurrentVersion;
  values[kConfigKey.toStdString()] = Json(config).dump();
  // Returns the store's own task instead of awaiting it, so this object is not used once the call
  // has returned.
  return store_.setPreferences(std::move(values));
}

QCoro::Task<void> ConfigPreferences::saveConfigVersion() {
  co_await store_.setPreferenceInt(kVersionKey, kCurrentVersion);
}

qint64 ConfigPreferences::readConfigVersion() const {
  return store_.getPreferenceInt(kVersionKey).value_or(0);
}

bool ConfigPreferences::hasUnreadableVersion() const {
  // Present but without an integer value; readConfigVersion alone would show this as 0, the same
  // as unset.
  return store_.containsPreference(kVersionKey) && !store_.getPreferenceInt(kVersionKey);
}

std::optional<Json> ConfigPreferences::readObject(const QString& key) const {
  const std::optional<QString> text = store_.getPreferenceString(key);
  if (!text) return std::nullopt;
  std::optional<Json> value = parseJson(text->toStdString());
  // Valid JSON of another kind, such as an array or a number, is refused too, so callers can use
  // the result as an object.
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

std::optional<Json> ConfigPreferences::readStoredConfigMap() const {
  return readObject(kConfigKey);
}

bool ConfigPreferences::hasUnreadableConfigText() const {
  return store_.containsPreference(kConfigKey) && !readStoredConfigMap();
}

std::optional<Json> ConfigPreferences::readOldCoreConfig() const {
  return readObject(kOldCoreConfigKey);
}

QCoro::Task<void> ConfigPreferences::removeOldCoreConfig() {
  co_await store_.removePreference(kOldCoreConfigKey);
}

QString ConfigPreferences::freeUnreadableConfigKey() const {
  const QString stamped =
      kUnreadableConfigPrefix + now_().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz'Z'"));
  QString key = stamped;
  // Two texts set aside in the same millisecond must not share a key: the second gets the suffix
  // _2, the third _3.
  for (int count = 2; store_.containsPreference(key); ++count)
    key = stamped + u'_' + QString::number(count);
  return key;
}

QCoro::Task<QString> ConfigPreferences::setAsideUnreadableConfig() {
  const QString key = freeUnreadableConfigKey();
  PreferencesStore::Document values = PreferencesStore::Document::object();
  values[kVersionKey.toStdString()] = kCurrentVersion;
  if (std::optional<PreferencesStore::Document> value = store_.getPreference(kConfigKey))
    values[key.toStdString()] = std::move(*value);
  // The copy is written before "config" is removed. A stop between the two writes leaves the text
  // under both keys rather than under none.
  co_await store_.setPreferences(std::move(values));
  co_await store_.removePreference(kConfigKey);
  setAsideKey = key;
  co_return key;
}

QCoro::Task<std::optional<QString>> ConfigPreferences::keepConfigTextAside() {
  std::optional<PreferencesStore::Document> value = store_.getPreference(kConfigKey);
  // With no value there is nothing to copy, and setAsideKey keeps what it held.
  if (!value) co_return std::nullopt;
  const QString key = freeUnreadableConfigKey();
  PreferencesStore::Document values = PreferencesStore::Document::object();
  values[key.toStdString()] = std::move(*value);
  co_await store_.setPreferences(std::move(values));
  // Recorded only after the write has finished, so the key names a text already handed to the
  // store.
  setAsideKey = key;
  co_return key;
}
