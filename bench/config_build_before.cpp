#include "config_build_before.h"

#include <openssl/evp.h>

#include <QThreadPool>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/private/sliced_work.h"
#include "core/private/yaml_scalar.h"

namespace {

const auto* kKey = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY);
const auto* kIv = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV);

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Whole Base64 quanta of the text per step: 48 KiB in, 64 KiB Base64 through the cipher.
constexpr qsizetype kStep = 3 * 16 * 1024;

const unsigned char* bytesOf(const char* data) {
  return reinterpret_cast<const unsigned char*>(data);
}

// Base64 → AES-128-CBC → Base64 in steps through two small buffers, so that only the result is
// as large as the text: fresh pages of large intermediate buffers cost more than the cipher.
// EVP_EncodeBlock writes standard Base64 with padding and no line breaks, plus a NUL after it.
std::optional<QByteArray> encipherBefore(QByteArrayView text) {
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

bool isNonEmptyContainer(const Json& value) {
  return (value.is_object() || value.is_array()) && !value.empty();
}

void appendScalar(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      appendQuotedYamlText(out, value.get_ref<const std::string&>());
      break;
    case Json::value_t::object:
      out += "{}";
      break;
    case Json::value_t::array:
      out += "[]";
      break;
    case Json::value_t::null:
      out += "null";
      break;
    default:
      out += value.dump();
  }
}

void appendIndent(std::string& out, int indent) { out.append(size_t(indent), ' '); }

void appendNode(std::string& out, const Json& node, int indent);

// A value after "key:" or "- ": on the same line when scalar, below it otherwise.
void appendValue(std::string& out, const Json& value, int indent) {
  if (value.is_string() && literalBlockHolds(value.get_ref<const std::string&>())) {
    out += ' ';
    appendLiteralBlock(out, value.get_ref<const std::string&>(), indent);
  } else if (isNonEmptyContainer(value)) {
    out += '\n';
    appendNode(out, value, indent);
  } else {
    out += ' ';
    appendScalar(out, value);
    out += '\n';
  }
}

// Lists this long are written in slices on threads of their own and joined in order; every
// item's text depends only on the item and the indentation, so the bytes are the same.
constexpr size_t kSlicedListItems = 4096;

void appendItems(std::string& out, const Json& list, size_t from, size_t to, int indent);

void appendNode(std::string& out, const Json& node, int indent) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      appendIndent(out, indent);
      appendYamlKey(out, key, indent);
      appendValue(out, value, indent + 2);
    }
    return;
  }
  if (node.size() < kSlicedListItems) {
    appendItems(out, node, 0, node.size(), indent);
    return;
  }
  const std::vector<std::string> parts =
      mapSlices(node.size(), kSlicedListItems, [&node, indent](size_t from, size_t to) {
        std::string part;
        part.reserve((to - from) * 256);
        appendItems(part, node, from, to, indent);
        return part;
      });
  for (const std::string& part : parts) out += part;
}

void appendItems(std::string& out, const Json& list, size_t from, size_t to, int indent) {
  for (size_t i = from; i < to; ++i) {
    const Json& item = list[i];
    if (isNonEmptyContainer(item)) {
      // Written as a block two deeper, then its first indentation becomes "- ".
      const size_t start = out.size();
      appendNode(out, item, indent + 2);
      out[start + size_t(indent)] = '-';
    } else {
      appendIndent(out, indent);
      out += '-';
      appendValue(out, item, indent + 2);
    }
  }
}

std::string configYamlTextBefore(const Json& configuration) {
  std::string out;
  if (!isNonEmptyContainer(configuration)) {
    appendScalar(out, configuration);
    out += '\n';
    return out;
  }
  out.reserve(std::max<size_t>(configuration.size() * 64, 1 << 20));
  appendNode(out, configuration, 0);
  return out;
}

}  // namespace

std::optional<QByteArray> encipheredCoreConfigBefore(Json configuration) {
  const std::string yaml = configYamlTextBefore(configuration);
  QThreadPool::globalInstance()->start(
      [configuration = std::move(configuration)]() mutable { configuration = Json(); });
  return encipherBefore(QByteArrayView(yaml.data(), qsizetype(yaml.size())));
}
