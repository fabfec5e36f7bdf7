/*
 * Builds a time-stamped name beside the file, looks for a free variant and renames to it.
 */
#include "platform/stored_file_set_aside.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

std::optional<QString> setStoredFileAside(const QString& path, const QString& tag) {
  const QString stamped =
      path + u'.' + tag + u'-' +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = stamped;
  // A second file set aside within the same second gets "-2", the next "-3".
  for (int count = 2; QFileInfo::exists(aside); ++count)
    aside = stamped + u'-' + QString::number(count);
  // QFile::rename does not overwrite, so a name taken since the check fails here.
  if (!QFile::rename(path, aside)) return std::nullopt;
  return aside;
}
