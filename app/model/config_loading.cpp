/*
 * Decides at start which settings the app runs with and brings older ones up to date.
 * loadStoredConfig first keeps aside text it cannot read, then either returns a current document
 * at once or goes through migration and the callback. importMigratedData has the work of such a
 * callback: database rows first, then the Config. The version and the old core settings are
 * touched last, so that an error on the way leaves them for another attempt.
 */
#include "model/config_loading.h"

#include <QCoroFuture>
#include <QtConcurrent>
#include <exception>

#include "base/app_logger.h"

namespace {

// Either data with a null error, or empty data with the exception to rethrow on the awaiting side.
struct MigrationOutcome {
  MigrationData data;
  std::exception_ptr error;
};

// The worker hands its error back as a value: QtConcurrent would wrap it.
QFuture<MigrationOutcome> migrateOnWorker(Json old, OldSettingsContext context) {
  // The captures are moved in so that the worker owns its inputs; mutable lets it move the
  // document on into the migration.
  return QtConcurrent::run([old = std::move(old), context = std::move(context)]() mutable {
    try {
      return MigrationOutcome{migrateOldSettings(std::move(old), context), nullptr};
    } catch (...) {
      return MigrationOutcome{MigrationData(), std::current_exception()};
    }
  });
}

bool holdsOldProxiesStyle(const std::optional<Json>& stored) {
  if (!stored) return false;
  const auto it = stored->find("proxiesStyle");
  return it != stored->end() && !it->is_null();
}

}  // namespace

Config loadConfig(const std::optional<Json>& stored) {
  Config config = stored ? stored->get<Config>() : Config();
  // These overrides come after the read, so they win over stored values and defaults alike.
  config.appSettingProps.developerMode = false;
  config.appSettingProps.openLogs = false;
  config.patchClashConfig.externalController = ExternalControllerStatus::close;
  return config;
}

QCoro::Task<Config> loadStoredConfig(ConfigPreferences& preferences, std::optional<Json> stored,
                                     MigrationCallback migrate, OldSettingsContext context) {
  // Settings that cannot be read are never taken for absent ones: their value is kept under a
  // key of its own before anything writes "config" again.
  const bool unreadableText = preferences.hasUnreadableConfigText();
  const bool unreadableVersion = preferences.hasUnreadableVersion();
  qint64 version = preferences.readConfigVersion();
  preferences.storedVersion = version;
  // Unreadable text under the current version is left out here because setAsideUnreadableConfig
  // below keeps it; handling it twice would store two copies.
  if (unreadableVersion || (unreadableText && version != ConfigPreferences::kCurrentVersion)) {
    // It counts as absent, or as the older format, whose migration rewrites it: kept first.
    const std::optional<QString> key = co_await preferences.keepConfigTextAside();
    appLog((unreadableVersion ? QStringLiteral("The stored settings version is not a whole "
                                               "number and counts as absent")
                              : QStringLiteral("The stored settings are not a JSON object and "
                                               "count as absent")) +
               (key ? QStringLiteral("; the settings text is kept under \"") + *key + u'"'
                    : QString()),
           LogLevel::warning);
  }
  if (version == ConfigPreferences::kCurrentVersion) {
    // Stays empty both for unreadable text and for a document that throws, so the two share the
    // recovery below.
    std::optional<Config> current;
    if (!unreadableText) {
      try {
        current = loadConfig(stored);
      } catch (const Json::exception&) {
        // Handled below: a coroutine cannot suspend inside a handler.
      }
    }
    if (current) co_return std::move(*current);
    if (!holdsOldProxiesStyle(stored)) {
      const QString key = co_await preferences.setAsideUnreadableConfig();
      appLog(QStringLiteral("The stored settings could not be read and were reset to the "
                            "defaults; their text is kept under \"") +
                 key + QStringLiteral("\""),
             LogLevel::warning);
      co_return loadConfig(std::nullopt);
    }
    // Falls through to the migration below, which runs for version 0 only.
    version = 0;
    preferences.storedVersion = version;
  }

  // This is what the callback gets when no migration runs: nothing stored, or a version that is
  // neither 0 nor current, such as 2, whose document is passed on unchanged.
  MigrationData data{stored, {}, {}, {}, {}};
  bool oldCoreConfigRead = false;
  if (version == 0 && stored) {
    // Works on a copy, in which the separately stored core settings replace any "patchClashConfig"
    // the document already has.
    Json old = *stored;
    if (std::optional<Json> oldCoreConfig = preferences.readOldCoreConfig()) {
      old["patchClashConfig"] = std::move(*oldCoreConfig);
      oldCoreConfigRead = true;
    }
    MigrationOutcome outcome = co_await migrateOnWorker(std::move(old), std::move(context));
    // Rethrown before the callback runs, so the stored version and the old core settings are still
    // as they were.
    if (outcome.error) std::rethrow_exception(outcome.error);
    data = std::move(outcome.data);
  }

  Config config = co_await migrate(std::move(data));
  // Marked current only once the callback has finished; the old core settings go after that, and
  // only if they were merged above.
  co_await preferences.saveConfigVersion();
  if (oldCoreConfigRead) co_await preferences.removeOldCoreConfig();
  co_return config;
}

QCoro::Task<Config> importMigratedData(ConfigPreferences& preferences, MigratedDataImport import,
                                       MigrationData data) {
  // A missing configMap gives the defaults, and one that cannot be read throws before any row is
  // imported.
  Config config = loadConfig(data.configMap);
  // Awaited before the save: if the import throws, neither the Config nor the current version is
  // written.
  if (data.hasDatabaseRows()) co_await import(data);
  co_await preferences.saveMigratedConfig(config);
  co_return config;
}
