#include "core/core_config_file.h"

#include <QtConcurrent>

#include "base/atomic_file_write.h"
#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_builder.h"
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
  if (const std::optional<QString> failure = writeFileAtomically(path, *content, {kOwnerOnlyFile}))
    failWrite(path, *failure);
}

std::optional<QByteArray> encipheredCoreConfig(Json configuration, const ConfigEncipher& encipher) {
  const std::unique_ptr<ConfigCipherStream> cipher = encipher();
  writeConfigYaml(std::move(configuration), [&cipher](std::string_view part) {
    cipher->append(QByteArrayView(part.data(), qsizetype(part.size())));
  });
  return cipher->finish();
}

QFuture<void> writeCoreConfig(QString path, CoreConfigJob job, ConfigEncipher encipher) {
  // Captured, not passed: QtConcurrent hands arguments over as lvalues, so the job would be
  // copied once more.
  return QtConcurrent::run([path = std::move(path), job = std::move(job),
                            encipher = std::move(encipher)]() mutable {
    writeEncipheredConfig(path, encipheredCoreConfig(buildCoreConfig(std::move(job)), encipher));
  });
}

QFuture<void> writeCoreConfigFile(QString path, Json configuration, ConfigEncipher encipher) {
  return QtConcurrent::run([path = std::move(path), configuration = std::move(configuration),
                            encipher = std::move(encipher)]() mutable {
    writeEncipheredConfig(path, encipheredCoreConfig(std::move(configuration), encipher));
  });
}
