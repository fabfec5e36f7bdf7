#include "core/config_cipher.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <memory>

namespace {

static_assert(sizeof(QUORVANE_CONFIG_CIPHER_KEY) == 17, "the cipher key is 16 ASCII characters");
static_assert(sizeof(QUORVANE_CONFIG_CIPHER_IV) == 17, "the cipher IV is 16 ASCII characters");

const auto* kKey = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY);
const auto* kIv = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV);

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> runCipher(const QByteArray& input, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, kKey, kIv, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  QByteArray output(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
  int written = 0;
  int finalWritten = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (EVP_CipherUpdate(context.get(), out, &written,
                       reinterpret_cast<const unsigned char*>(input.constData()),
                       int(input.size())) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
  output.resize(written + finalWritten);
  return output;
}

}  // namespace

std::optional<QByteArray> encipherConfigBytes(const QByteArray& utf8Text) {
  if (utf8Text.isEmpty()) return utf8Text;
  const std::optional<QByteArray> cipher = runCipher(utf8Text.toBase64(), true);
  if (!cipher) return std::nullopt;
  return cipher->toBase64();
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
  const std::optional<QByteArray> plain = runCipher(*decoded, false);
  if (!plain) return std::nullopt;
  const auto text = QByteArray::fromBase64Encoding(*plain, QByteArray::AbortOnBase64DecodingErrors);
  if (!text) return std::nullopt;
  return QString::fromUtf8(*text);
}
