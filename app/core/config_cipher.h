#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The content of "config.yaml": Base64(AES-128-CBC(key, IV, Base64(UTF-8 text))), PKCS7 padded,
// with the key and IV of the build that the core shares. The empty text stays empty.
// Returns nothing when enciphering fails: the configuration is never written in clear.
std::optional<QString> encipherConfigText(const QString& text);

// The same from the UTF-8 bytes of the text to the ASCII bytes of the content.
std::optional<QByteArray> encipherConfigBytes(QByteArrayView utf8Text);

// The same cipher fed the text in parts, in order, as they are written; the content is that of
// the parts joined.
class ConfigCipherStream {
 public:
  virtual ~ConfigCipherStream() = default;
  virtual void append(QByteArrayView utf8Part) = 0;
  // The content; nothing when enciphering failed.
  virtual std::optional<QByteArray> finish() = 0;
};

// The build's cipher stream.
std::unique_ptr<ConfigCipherStream> configCipherStream();

// Makes a cipher stream; the writer of the file takes one, so tests can make it fail.
using ConfigEncipher = std::function<std::unique_ptr<ConfigCipherStream>()>;

// The inverse; nothing when the content is not a valid enciphered configuration.
std::optional<QString> decipherConfigText(const QString& content);
