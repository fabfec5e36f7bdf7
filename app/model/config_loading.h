// Bringing the stored settings back at start.
#pragma once

#include <QCoroTask>
#include <QFuture>
#include <functional>
#include <optional>

#include "model/config.h"
#include "model/config_preferences.h"
#include "model/migration_data.h"
#include "model/old_settings_migration.h"

// Turns migrated data into the Config to start with, storing what it must.
using MigrationCallback = std::function<QCoro::Task<Config>(MigrationData)>;
// Writes migrated profiles, scripts, rules and links to the app database in one transaction.
using MigratedDataImport = std::function<QFuture<void>(const MigrationData&)>;

// The Config to start with from a stored settings object (defaults when absent), with developer
// mode, the core's log stream and the external controller off whatever was stored. Throws
// Json::exception when the object does not read as a Config.
Config loadConfig(const std::optional<Json>& stored);

// The start-up load of the object under "config". A current document is read as it is; any
// other case goes through the callback: older data is first migrated on a worker. A current
// document that fails to read, and a "config" value that is not the text of a JSON object, are
// set aside and the defaults are used, unless the document holds the older format's
// "proxiesStyle", which marks it as older data. The older core settings are removed
// only after the callback has stored the migrated data, so a failed migration is tried again at
// the next start. A version that is not a whole number counts as absent, its text kept aside
// first. Errors of the migration and the callback reach the caller. The secure store is not
// asked: the WebDAV password comes later, from `ConfigPreferences::restoreDavPassword`.
QCoro::Task<Config> loadStoredConfig(ConfigPreferences& preferences, std::optional<Json> stored,
                                     MigrationCallback migrate, OldSettingsContext context);

// The migration callback of the start-up: imports the database rows (when there are any) and,
// once they are stored, the migrated Config with the current version.
QCoro::Task<Config> importMigratedData(ConfigPreferences& preferences, MigratedDataImport import,
                                       MigrationData data);
