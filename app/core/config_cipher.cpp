/*
 * Converts configuration text to its enciphered content and back. Enciphering runs through
 * AesCipherStream, while deciphering undoes the three layers here, outermost first. A failing step
 * ends in nullopt.
 */
#include "core/config_cipher.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <memory>

#include "core/private/aes_cipher_stream.h"

namespace {

// OpenSSL gets these pointers without a length and reads 16 bytes from each for AES-128-CBC, so
// both build values must hold at least that many.
const auto* kKey = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY);
const auto* kIv = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV);

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> decipherBytes(const QByteArray& input) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, kKey, kIv) != 1)
    return std::nullopt;
  // Decrypting may write up to one block more than the input, hence the extra room.
  QByteArray output(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
  int written = 0;
  int finalWritten = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (EVP_DecryptUpdate(context.get(), out, &written,
                        reinterpret_cast<const unsigned char*>(input.constData()),
                        int(input.size())) != 1)
    return std::nullopt;
  // The last block is held back until here, where its padding is checked and removed: 32 bytes in
  // may give 16 from the update and 4 here, so 20 remain.
  if (EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
  output.resize(written + finalWritten);
  return output;
}

}  // namespace

std::unique_ptr<ConfigCipherStream> configCipherStream() {
  return std::make_unique<AesCipherStream>();
}

std::optional<QByteArray> encipherConfigBytes(QByteArrayView utf8Text) {
  AesCipherStream stream;
  stream.append(utf8Text);
  return stream.finish();
}

std::optional<QString> encipherConfigText(const QString& text) {
  const std::optional<QByteArray> content = encipherConfigBytes(text.toUtf8());
  if (!content) return std::nullopt;
  return QString::fromLatin1(*content);
}

std::optional<QString> decipherConfigText(const QString& content) {
  // Empty content has no block to decipher and would fail at the padding check.
  if (content.isEmpty()) return content;
  const auto decoded =
      QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  const std::optional<QByteArray> plain = decipherBytes(*decoded);
  if (!plain) return std::nullopt;
  // The deciphered bytes are Base64 again: "aGk=" stands for the text "hi".
  const auto text = QByteArray::fromBase64Encoding(*plain, QByteArray::AbortOnBase64DecodingErrors);
  if (!text) return std::nullopt;
  return QString::fromUtf8(*text);
}
