#pragma once

#include <QCoroTask>
#include <functional>

#include "base/keyed_debouncer.h"
#include "model/config.h"
#include "model/config_preferences.h"

// Saves the settings a quiet while after the last change: every request within the debouncer's
// delay replaces the pending one, and the save stores the Config current when it runs.
class ConfigSaver {
 public:
  ConfigSaver(ConfigPreferences& preferences, std::function<Config()> currentConfig,
              KeyedDebouncer& debouncer = KeyedDebouncer::instance())
      : preferences_(preferences),
        currentConfig_(std::move(currentConfig)),
        debouncer_(debouncer) {}
  ~ConfigSaver() { debouncer_.cancel(FunctionTag::savePreferences); }

  ConfigSaver(const ConfigSaver&) = delete;
  ConfigSaver& operator=(const ConfigSaver&) = delete;

  void savePreferences();
  // Runs a save still waiting for its quiet period now; nothing when none waits.
  QCoro::Task<void> savePending();

 private:
  ConfigPreferences& preferences_;
  std::function<Config()> currentConfig_;
  KeyedDebouncer& debouncer_;
};
