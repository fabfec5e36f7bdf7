#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "base/json.h"
#include "core/config_cipher.h"

// Writes the configuration to the file as enciphered YAML: the YAML on a background worker, then
// the cipher, then an atomic replace of the file, readable by the owner only. Throws
// CoreConfigError when the configuration cannot be enciphered or the file cannot be written; the
// old file then stays as it was.
QCoro::Task<void> writeCoreConfigFile(QString path, Json configuration,
                                      ConfigEncipher encipher = encipherConfigBytes);

// The last step: replaces the file with the enciphered content, creating missing parent folders.
// No content (the cipher failed) is an error, so the configuration never reaches disk in clear.
void writeEncipheredConfig(const QString& path, const std::optional<QByteArray>& content);
