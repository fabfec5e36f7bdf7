#pragma once

#include <QFuture>
#include <QSet>
#include <QString>
#include <QStringList>

// The plain files directly in the profile and provider folders whose name (without extension)
// is not a known profile id, and those in the scripts folder that are not a known script id.
// A name that is not a whole number is an orphan too; folders never are. Runs on a worker.
QFuture<QStringList> listOrphanFiles(QString supportPath, QSet<qint64> profileIds,
                                     QSet<qint64> scriptIds);
