#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

// The content of "config.yaml": Base64(AES-128-CBC(key, IV, Base64(UTF-8 text))), PKCS7 padded,
// with the key and IV of the build that the core shares. The empty text stays empty.
// Returns nothing when enciphering fails: the configuration is never written in clear.
std::optional<QString> encipherConfigText(const QString& text);

// The same from the UTF-8 bytes of the text to the ASCII bytes of the content.
std::optional<QByteArray> encipherConfigBytes(QByteArrayView utf8Text);

// A cipher of that form; the writer of the file takes one, so tests can make it fail.
using ConfigEncipher = std::function<std::optional<QByteArray>(QByteArrayView utf8Text)>;

// The inverse; nothing when the content is not a valid enciphered configuration.
std::optional<QString> decipherConfigText(const QString& content);
