#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "base/life_token.h"
#include "model/config.h"
#include "model/dav_password_store.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"

// The settings' keys in the preference store: the Config as compact JSON text under "config",
// its format under "version", and the older format's core settings under "clash_config". The
// WebDAV password goes to the secure store instead of the text; start-up reads it only once the
// window shows (`restoreDavPassword`).
class ConfigPreferences {
 public:
  static constexpr qint64 kCurrentVersion = 1;
  static inline const QString kConfigKey = QStringLiteral("config");
  static inline const QString kVersionKey = QStringLiteral("version");
  static inline const QString kOldCoreConfigKey = QStringLiteral("clash_config");
  // A "config" text that could not be read is kept, when the settings are reset, under this
  // prefix followed by the time of the reset, so a later reset keeps its own text beside it.
  static inline const QString kUnreadableConfigPrefix = QStringLiteral("config_unreadable_");

  // `now` stamps the keys of set-aside texts (tests give a clock that stands still).
  ConfigPreferences(PreferencesStore& store, SecretStore& secrets,
                    std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc)
      : store_(store), davPassword_(secrets), now_(std::move(now)) {}

  PreferencesStore& store() const { return store_; }

  // Whether "config" was stored. The WebDAV password follows in the secure store when it changed.
  QCoro::Task<bool> saveConfigPreference(Config config);
  // Stores "config" together with the current "version" in one write, so a stop in between
  // cannot leave a new document marked as the older format. The password an older document held
  // moves into the secure store later, with `restoreDavPassword`.
  QCoro::Task<bool> saveMigratedConfig(Config config);
  // The account's password from the secure store (or moved into it), once the window shows;
  // none when there is no account or the store failed (logged).
  QCoro::Task<std::optional<QString>> restoreDavPassword(std::optional<DAVProps> account) {
    return davPassword_.restore(std::move(account));
  }
  QCoro::Task<void> saveConfigVersion();
  // 0 when unset or not a whole number: a field that cannot be read counts as absent.
  qint64 readConfigVersion() const;
  // True when "version" holds a value that is not a whole number.
  bool hasUnreadableVersion() const;

  // The JSON object under "config"; absent when unset or not a JSON object.
  std::optional<Json> readStoredConfigMap() const;
  // True when "config" holds something that is not the text of a JSON object (not JSON, nested
  // deeper than the cap, another kind of value): settings that cannot be read, not absent ones.
  bool hasUnreadableConfigText() const;
  // The same for "clash_config".
  std::optional<Json> readOldCoreConfig() const;
  QCoro::Task<void> removeOldCoreConfig();

  // Moves the "config" value aside under a key of its own and marks the store current; the key.
  QCoro::Task<QString> setAsideUnreadableConfig();
  // Copies the "config" value aside under a key of its own, leaving "config" as it is; the key,
  // or none when there is no value.
  QCoro::Task<std::optional<QString>> keepConfigTextAside();

  // The version found in storage by the last start-up load; 0 also when the data was taken for
  // the older format.
  std::optional<qint64> storedVersion;
  // The key under which the last start-up load kept the stored settings' text; none when it kept
  // nothing.
  std::optional<QString> setAsideKey;

 private:
  std::optional<Json> readObject(const QString& key) const;
  // The time-stamped key for a text set aside now, one no other text holds.
  QString freeUnreadableConfigKey() const;

  PreferencesStore& store_;
  DavPasswordStore davPassword_;
  std::function<QDateTime()> now_;
  LifeToken life_;
};
