#include "shell/stored_data_notices.h"

#include "l10n/message_catalogue.h"

QStringList storedDataNotices(const StoredDataSetAside& kept) {
  const AppMessages& messages = appMessages();
  QStringList notices;
  if (kept.preferencesFile)
    notices.append(messages.storedPreferencesKeptAside(*kept.preferencesFile));
  if (kept.settingsKey)
    notices.append(messages.storedSettingsKeptAside(*kept.settingsKey, kept.preferencesPath));
  if (kept.databaseFile) notices.append(messages.storedDatabaseKeptAside(*kept.databaseFile));
  return notices;
}
