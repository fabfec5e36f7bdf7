/*
 * Derives the core's file locations from appHomePath() and reads override scripts from there on a
 * pool thread.
 */
#include "core/core_config_paths.h"

#include <QFile>
#include <QtConcurrent>

#include "core/core_config_error.h"
#include "platform/app_directories.h"

namespace {

std::optional<QString> readTextFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return std::nullopt;
  // Only a file that exists but cannot be opened is an error; a missing one is a normal empty
  // result.
  if (!file.open(QIODevice::ReadOnly))
    throw CoreConfigError(
        QStringLiteral("Cannot read the override script %1: %2").arg(path, file.errorString()));
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString profilesPath() { return appHomePath() + QStringLiteral("/profiles"); }

QString scriptPathForId(qint64 scriptId) {
  return appHomePath() + QStringLiteral("/scripts/") + QString::number(scriptId) +
         QStringLiteral(".js");
}

QString configFilePath() { return appHomePath() + QStringLiteral("/config.yaml"); }

QFuture<std::optional<QString>> readScriptText(qint64 scriptId) {
  // What readTextFile throws is kept in the future and rethrown where the result is awaited.
  return QtConcurrent::run(&readTextFile, scriptPathForId(scriptId));
}
