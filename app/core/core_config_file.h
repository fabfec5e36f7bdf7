#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>
#include <QString>
#include <optional>

#include "base/json.h"
#include "core/config_cipher.h"
#include "core/core_config_builder.h"
#include "core/core_config_job.h"

// The whole configure step on a one-shot worker that owns the job: the configuration built
// (buildCoreConfigDocument), written as YAML, enciphered and put in place of the file atomically,
// readable by the owner only; the thread pool frees the map beside the writing and after. Fails
// with CoreConfigError when the configuration cannot be built, enciphered or written; the old
// file then stays as it was.
// The cipher is the build's unless a test gives one that fails.
QFuture<void> writeCoreConfig(QString path, CoreConfigJob job,
                              ConfigEncipher encipher = configCipherStream);

// The same for a configuration already built.
QFuture<void> writeCoreConfigFile(QString path, Json configuration,
                                  ConfigEncipher encipher = configCipherStream);

// The file's content for the configuration: the YAML text enciphered part by part as it is
// written, the map freed on the thread pool beside them and after.
std::optional<QByteArray> encipheredCoreConfig(Json configuration,
                                               const ConfigEncipher& encipher = configCipherStream);
// The same with the chain proxy's hops and chained lists made as they are written: the same
// bytes as the configuration with them added (buildCoreConfig).
std::optional<QByteArray> encipheredCoreConfig(CoreConfigDocument document,
                                               const ConfigEncipher& encipher = configCipherStream);

// The last step: replaces the file with the enciphered content, creating missing parent folders.
// No content (the cipher failed) is an error, so the configuration never reaches disk in clear.
void writeEncipheredConfig(const QString& path, const std::optional<QByteArray>& content);
