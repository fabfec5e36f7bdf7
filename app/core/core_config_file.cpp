#include "core/core_config_file.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_error.h"

namespace {

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
  throw CoreConfigError(
      QStringLiteral("Cannot write the core configuration %1: %2").arg(path, reason));
}

}  // namespace

void writeEncipheredConfig(const QString& path, const std::optional<QByteArray>& content) {
  if (!content)
    throw CoreConfigError(
        QStringLiteral("The core configuration could not be enciphered and was not written"));
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    failWrite(path, QStringLiteral("its folder cannot be created"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) failWrite(path, file.errorString());
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    failWrite(path, QStringLiteral("its permissions cannot be restricted"));
  if (file.write(*content) != content->size() || !file.commit())
    failWrite(path, file.errorString());
}

QCoro::Task<void> writeCoreConfigFile(QString path, Json configuration, ConfigEncipher encipher) {
  const QByteArray yaml = co_await encodeConfigYamlBytes(std::move(configuration));
  writeEncipheredConfig(path, encipher(yaml));
}
