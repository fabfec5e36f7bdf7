#pragma once

#include <QString>
#include <functional>

#include "model/migration_data.h"
#include "base/json.h"

// Where the migration of older stored settings writes files and takes its new ids from. It runs
// on a worker: nothing else may use the id source meanwhile.
struct OldSettingsContext {
  QString supportPath;  // holds the folders "profiles" and "scripts"
  std::function<qint64()> nextId;
};

// Turns the settings object of the older stored format into the current one and collects its
// scripts, rules, profiles and rule links with new ids. Script texts are written to
// scripts/<id>.js and profile files copied to profiles/<new id>.yaml; the old files stay. Every
// old id keeps one new id across all record kinds. Throws Json::exception for data of the wrong
// form and std::runtime_error when a file cannot be written.
MigrationData migrateOldSettings(Json old, const OldSettingsContext& context);
