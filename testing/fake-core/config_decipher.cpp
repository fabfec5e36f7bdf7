/*
 * Undoes the three layers of an enciphered configuration in turn: outer Base64, AES-128-CBC, inner
 * Base64. Each stage needs the whole output of the one before, and the first failure ends the work
 * with no result.
 */
#include "config_decipher.h"

#include <openssl/evp.h>

#include <memory>

std::optional<QByteArray> decipherConfigText(const QByteArray& content) {
  const auto decoded =
      QByteArray::fromBase64Encoding(content.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  const QByteArray& cipherBytes = decoded.decoded;

  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // AES-128 reads 16 bytes from the key and 16 from the IV, so neither may be shorter.
  const auto* key = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY);
  const auto* iv = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV);
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1)
    return std::nullopt;
  // Decryption may need one spare block: 32 cipher bytes get 48 here, and after padding removal 16
  // to 31 remain.
  QByteArray plain(cipherBytes.size() + 16, Qt::Uninitialized);
  int written = 0;
  int finalWritten = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  if (EVP_DecryptUpdate(context.get(), out, &written,
                        reinterpret_cast<const unsigned char*>(cipherBytes.constData()),
                        int(cipherBytes.size())) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
    return std::nullopt;
  plain.truncate(written + finalWritten);

  const auto yaml = QByteArray::fromBase64Encoding(plain, QByteArray::AbortOnBase64DecodingErrors);
  if (!yaml) return std::nullopt;
  return yaml.decoded;
}
