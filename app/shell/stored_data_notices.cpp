#include "shell/stored_data_notices.h"

#include <QFileInfo>

#include "l10n/message_catalogue.h"

namespace {

// The message bar holds three lines: the name tells the file, which lies beside the one in use.
QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

QStringList storedDataNotices(const StoredDataSetAside& kept) {
  const AppMessages& messages = appMessages();
  QStringList notices;
  if (kept.preferencesFile)
    notices.append(messages.storedPreferencesKeptAside(nameOf(*kept.preferencesFile)));
  if (kept.settingsKey)
    notices.append(
        messages.storedSettingsKeptAside(*kept.settingsKey, nameOf(kept.preferencesPath)));
  if (kept.databaseFile)
    notices.append(messages.storedDatabaseKeptAside(nameOf(*kept.databaseFile)));
  return notices;
}
