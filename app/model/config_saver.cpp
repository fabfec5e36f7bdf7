/*
 * Delays settings saves through a shared debouncer and reports those that fail. Both the delayed
 * and the immediate path fetch the Config at the moment they save.
 */
#include "model/config_saver.h"

#include "base/app_logger.h"

namespace {

QCoro::Task<void> saveReporting(ConfigPreferences& preferences, Config config) {
  const bool saved = co_await preferences.saveConfigPreference(std::move(config));
  // Stays silent when the store itself is unavailable, since then every save would log the same
  // failure.
  if (!saved && preferences.store().isPreferenceStoreAvailable())
    appLog(QStringLiteral("Could not save the settings"), LogLevel::warning);
}

}  // namespace

void ConfigSaver::savePreferences() {
  debouncer_.call(FunctionTag::savePreferences,
                  [this] { saveReporting(preferences_, currentConfig_()); });
}

QCoro::Task<void> ConfigSaver::savePending() {
  if (!debouncer_.isPending(FunctionTag::savePreferences)) co_return;
  // Cancelled before the save starts, so the timer cannot run the same save again during the
  // await.
  debouncer_.cancel(FunctionTag::savePreferences);
  co_await saveReporting(preferences_, currentConfig_());
}
