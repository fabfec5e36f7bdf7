/*
 * Empties the temporary folder and, at start-up, also sweeps the support directory's tree for
 * unfinished writes. Symbolic links are removed as links and not followed, so their targets stay.
 * A removal that fails is logged and the clean-up goes on with the next entry.
 */
#include "platform/temporary_leftovers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "base/app_logger.h"
#include "base/atomic_file_write.h"

namespace {

constexpr QFile::Permissions kPrivateFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

void emptyFolder(const QString& folder) {
  // Hidden adds dot files, and System adds broken links, sockets and pipes, which would otherwise
  // stay behind.
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries) {
    // isDir() is also true for a link to a folder; the second test sends such a link to
    // QFile::remove, which takes the link itself.
    const bool removed = entry.isDir() && !entry.isSymLink()
                             ? QDir(entry.filePath()).removeRecursively()
                             : QFile::remove(entry.filePath());
    if (!removed)
      appLog(QStringLiteral("Could not remove the temporary leftover ") + entry.filePath(),
             LogLevel::warning);
  }
}

void removeWriteLeftovers(const QString& supportDirectory, const QString& temporaryFolder) {
  QDirIterator it(supportDirectory, QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The slash keeps a sibling such as "tmp2" from counting as inside "tmp". Files inside were
    // already handled by emptyFolder.
    if (path.startsWith(temporaryFolder + u'/') || !isAtomicWriteLeftover(it.fileName())) continue;
    if (!QFile::remove(path))
      appLog(QStringLiteral("Could not remove the unfinished write ") + path, LogLevel::warning);
  }
}

}  // namespace

void removeTemporaryLeftovers(const QString& supportDirectory, const QString& temporaryFolder) {
  const QFileInfo folder(temporaryFolder);
  // exists() follows links and is false for a broken one, hence the separate link test. A link or
  // plain file here would stand in the way of a real folder.
  if (folder.isSymLink() || (folder.exists() && !folder.isDir())) QFile::remove(temporaryFolder);
  QDir().mkpath(temporaryFolder);
  // mkpath leaves an existing folder's permissions as they are, so they are set each time.
  QFile::setPermissions(temporaryFolder, kPrivateFolder);
  emptyFolder(temporaryFolder);
  removeWriteLeftovers(supportDirectory, temporaryFolder);
}

void emptyTemporaryFolder(const QString& temporaryFolder) {
  const QFileInfo folder(temporaryFolder);
  if (folder.isDir() && !folder.isSymLink()) emptyFolder(temporaryFolder);
}
