#include "core/config_cipher.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <cstring>
#include <memory>
#include <vector>

namespace {

static_assert(sizeof(QUORVANE_CONFIG_CIPHER_KEY) == 17, "the cipher key is 16 ASCII characters");
static_assert(sizeof(QUORVANE_CONFIG_CIPHER_IV) == 17, "the cipher IV is 16 ASCII characters");

const auto* kKey = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY);
const auto* kIv = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV);

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> decipherBytes(const QByteArray& input) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, kKey, kIv) != 1)
    return std::nullopt;
  QByteArray output(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
  int written = 0;
  int finalWritten = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (EVP_DecryptUpdate(context.get(), out, &written,
                        reinterpret_cast<const unsigned char*>(input.constData()),
                        int(input.size())) != 1)
    return std::nullopt;
  if (EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
  output.resize(written + finalWritten);
  return output;
}

// Whole Base64 quanta of the text per step: 48 KiB in, 64 KiB Base64 through the cipher.
constexpr qsizetype kStep = 3 * 16 * 1024;

const unsigned char* bytesOf(const char* data) {
  return reinterpret_cast<const unsigned char*>(data);
}

// Base64 → AES-128-CBC → Base64 in steps through two small buffers, so that only the result is
// as large as the text: fresh pages of large intermediate buffers cost more than the cipher.
// EVP_EncodeBlock writes standard Base64 with padding and no line breaks, plus a NUL after it.
std::optional<QByteArray> encipherInSteps(QByteArrayView text) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, kKey, kIv) != 1)
    return std::nullopt;
  const qsizetype encodedSize = 4 * ((text.size() + 2) / 3);
  const qsizetype cipherSize = (encodedSize / 16 + 1) * 16;          // PKCS7 always pads
  QByteArray result(4 * ((cipherSize + 2) / 3), Qt::Uninitialized);  // room for the NUL behind
  auto* out = reinterpret_cast<unsigned char*>(result.data());
  std::vector<unsigned char> encoded(4 * kStep / 3 + 1);
  // Cipher bytes not yet written as Base64 (fewer than 3) wait at the front.
  std::vector<unsigned char> cipher(encoded.size() + EVP_MAX_BLOCK_LENGTH + 2);
  int waiting = 0;
  const auto writeBase64 = [&](int available, bool last) {
    const int whole = last ? available : available - available % 3;
    out += EVP_EncodeBlock(out, cipher.data(), whole);
    waiting = available - whole;
    std::memmove(cipher.data(), cipher.data() + whole, size_t(waiting));
  };
  for (qsizetype at = 0; at < text.size(); at += kStep) {
    const int length = int(std::min(kStep, text.size() - at));
    const int encodedLength = EVP_EncodeBlock(encoded.data(), bytesOf(text.data() + at), length);
    int produced = 0;
    if (EVP_EncryptUpdate(context.get(), cipher.data() + waiting, &produced, encoded.data(),
                          encodedLength) != 1)
      return std::nullopt;
    writeBase64(waiting + produced, false);
  }
  int produced = 0;
  if (EVP_EncryptFinal_ex(context.get(), cipher.data() + waiting, &produced) != 1)
    return std::nullopt;
  writeBase64(waiting + produced, true);
  result.truncate(qsizetype(out - reinterpret_cast<unsigned char*>(result.data())));
  return result;
}

}  // namespace

std::optional<QByteArray> encipherConfigBytes(QByteArrayView utf8Text) {
  if (utf8Text.isEmpty()) return QByteArray();
  return encipherInSteps(utf8Text);
}

std::optional<QString> encipherConfigText(const QString& text) {
  const std::optional<QByteArray> content = encipherConfigBytes(text.toUtf8());
  if (!content) return std::nullopt;
  return QString::fromLatin1(*content);
}

std::optional<QString> decipherConfigText(const QString& content) {
  if (content.isEmpty()) return content;
  const auto decoded =
      QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  const std::optional<QByteArray> plain = decipherBytes(*decoded);
  if (!plain) return std::nullopt;
  const auto text = QByteArray::fromBase64Encoding(*plain, QByteArray::AbortOnBase64DecodingErrors);
  if (!text) return std::nullopt;
  return QString::fromUtf8(*text);
}
