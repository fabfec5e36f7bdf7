#pragma once

#include <QByteArray>
#include <optional>

// Reverses the cipher of config.yaml: Base64, AES-128-CBC with PKCS7 under the build's key and
// IV, Base64 again. None when any stage fails.
std::optional<QByteArray> decipherConfigText(const QByteArray& content);
