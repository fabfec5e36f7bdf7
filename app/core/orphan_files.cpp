/*
 * Walks three folders on a worker thread and gathers the files whose base name is not an id in the
 * matching set; profiles and providers share one set, scripts have their own.
 */
#include "core/orphan_files.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

namespace {

void collectOrphans(const QString& folder, const QSet<qint64>& ids, QStringList& orphans) {
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& entry : entries) {
    bool ok = false;
    // completeBaseName cuts just the last extension: "12.yaml" gives 12, but "12.yaml.bak" gives
    // "12.yaml", which is no number and so an orphan.
    const qint64 id = entry.completeBaseName().toLongLong(&ok);
    if (!ok || !ids.contains(id)) orphans.append(entry.absoluteFilePath());
  }
}

}  // namespace

QFuture<QStringList> listOrphanFiles(QString supportPath, QSet<qint64> profileIds,
                                     QSet<qint64> scriptIds) {
  return QtConcurrent::run([supportPath, profileIds, scriptIds] {
    QStringList orphans;
    collectOrphans(supportPath + QStringLiteral("/profiles"), profileIds, orphans);
    collectOrphans(supportPath + QStringLiteral("/profiles/providers"), profileIds, orphans);
    collectOrphans(supportPath + QStringLiteral("/scripts"), scriptIds, orphans);
    return orphans;
  });
}
