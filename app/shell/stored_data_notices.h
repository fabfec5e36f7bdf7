#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What start-up kept aside because it could not be used.
struct StoredDataSetAside {
  std::optional<QString> preferencesFile;  // where the unreadable preferences file went
  std::optional<QString> settingsKey;      // the key now holding the unreadable settings text
  QString preferencesPath;                 // the preferences file that holds that key
  std::optional<QString> databaseFile;     // where the unusable database went
};

// The messages that tell the user what was kept and where (by its name, beside the file in use),
// in the current locale.
QStringList storedDataNotices(const StoredDataSetAside& kept);
