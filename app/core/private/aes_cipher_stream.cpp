/*
 * Encrypts a text that arrives in parts and gives the cipher text as Base64. append() cuts the
 * text into steps, which pass through encodeStep(), encipher() and encode() to write(), which
 * fills result_. Short texts take this path on the caller's thread; longer ones cross two queues
 * to two threads. While those run, context_ belongs to the cipher thread, and waiting_, result_
 * and written_ to the encoder thread. finish() comes last and once, as it finalizes the cipher and
 * moves the result out.
 */
#include "core/private/aes_cipher_stream.h"

#include <algorithm>
#include <cstring>

namespace {

static_assert(sizeof(QUORVANE_CONFIG_CIPHER_KEY) == 17, "the cipher key is 16 ASCII characters");
static_assert(sizeof(QUORVANE_CONFIG_CIPHER_IV) == 17, "the cipher IV is 16 ASCII characters");

const auto* kKey = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY);
const auto* kIv = reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV);

// Whole Base64 quanta of the text per step: 48 KiB in, 64 KiB Base64 through the cipher.
constexpr qsizetype kStep = 3 * 16 * 1024;
// From this many steps on the stages run at once.
constexpr qsizetype kStagedSteps = 4;

}  // namespace

AesCipherStream::AesCipherStream() : context_(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free) {
  failed_ =
      !context_ || EVP_EncryptInit_ex(context_.get(), EVP_aes_128_cbc(), nullptr, kKey, kIv) != 1;
}

// toCipher_ is set just while the stages run, so this joins the threads of a stream dropped before
// finish(). Closing the first queue ends both, as the cipher stage drains it and then closes the
// second. Destroying a joinable thread would terminate the program.
AesCipherStream::~AesCipherStream() {
  if (!toCipher_) return;
  toCipher_->close();
  cipherStage_.join();
  encoderStage_.join();
}

void AesCipherStream::append(QByteArrayView part) {
  if (part.isEmpty()) return;
  appended_ = true;
  // pending_ holds less than one step between calls. With 40 KiB pending, a part of 100 KiB gives
  // 8 to fill the step, 48 go straight on and 44 wait.
  if (!pending_.isEmpty()) {
    const qsizetype taken = std::min(part.size(), kStep - pending_.size());
    pending_.append(part.first(taken));
    part = part.sliced(taken);
    if (pending_.size() < kStep) return;
    encodeStep(pending_);
    pending_.clear();
  }
  for (; part.size() >= kStep; part = part.sliced(kStep)) encodeStep(part.first(kStep));
  pending_.append(part);
}

// EVP_EncodeBlock writes standard Base64 with padding and no line breaks, plus a NUL after it.
void AesCipherStream::encodeStep(QByteArrayView text) {
  Bytes encoded(4 * ((size_t(text.size()) + 2) / 3) + 1);
  encoded.resize(size_t(EVP_EncodeBlock(
      encoded.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()))));
  // The first three steps were enciphered on this thread; the stages start before the fourth is
  // handed over, so the order holds.
  if (++steps_ == kStagedSteps) startStages();
  if (toCipher_)
    toCipher_->push(std::move(encoded));
  else
    encipher(encoded);
}

void AesCipherStream::startStages() {
  toCipher_ = std::make_unique<BlockQueue<Bytes>>();
  toEncoder_ = std::make_unique<BlockQueue<Bytes>>();
  cipherStage_ = std::thread([this] {
    while (std::optional<Bytes> encoded = toCipher_->pop()) encipher(*encoded);
    // The padded last block must be queued before the close, or the encoder could stop without it.
    encipherLast();
    toEncoder_->close();
  });
  encoderStage_ = std::thread([this] {
    while (std::optional<Bytes> cipher = toEncoder_->pop()) encode(*cipher);
  });
}

void AesCipherStream::encipher(const Bytes& encoded) {
  if (failed_) return;
  Bytes cipher(encoded.size() + EVP_MAX_BLOCK_LENGTH);
  int produced = 0;
  if (EVP_EncryptUpdate(context_.get(), cipher.data(), &produced, encoded.data(),
                        int(encoded.size())) != 1) {
    failed_ = true;
    return;
  }
  cipher.resize(size_t(produced));
  passOn(std::move(cipher));
}

void AesCipherStream::encipherLast() {
  if (failed_) return;
  Bytes cipher(EVP_MAX_BLOCK_LENGTH);
  int produced = 0;
  if (EVP_EncryptFinal_ex(context_.get(), cipher.data(), &produced) != 1) {
    failed_ = true;
    return;
  }
  cipher.resize(size_t(produced));
  passOn(std::move(cipher));
}

void AesCipherStream::passOn(Bytes cipher) {
  if (toEncoder_)
    toEncoder_->push(std::move(cipher));
  else
    encode(cipher);
}

// Fewer than three cipher bytes wait for the next block; the last ones are written by finish().
void AesCipherStream::encode(const Bytes& cipher) {
  size_t from = 0;
  if (!waiting_.empty()) {
    from = std::min(cipher.size(), 3 - waiting_.size());
    waiting_.insert(waiting_.end(), cipher.begin(), cipher.begin() + qsizetype(from));
    if (waiting_.size() < 3) return;
    write(waiting_.data(), waiting_.size());
    waiting_.clear();
  }
  // Base64 pads an incomplete group, so the middle of the result takes multiples of three: with 2
  // bytes waiting, a block of 16 gives 1 to them and 15 here.
  const size_t rest = cipher.size() - from;
  const size_t whole = rest - rest % 3;
  write(cipher.data() + from, whole);
  waiting_.assign(cipher.begin() + qsizetype(from + whole), cipher.end());
}

void AesCipherStream::write(const unsigned char* bytes, size_t count) {
  if (count == 0) return;
  const qsizetype needed = written_ + qsizetype(4 * ((count + 2) / 3)) + 1;  // the NUL behind
  if (result_.size() < needed)
    result_.resize(std::max({needed, 2 * result_.size(), qsizetype(1) << 20}));
  written_ += EVP_EncodeBlock(reinterpret_cast<unsigned char*>(result_.data()) + written_, bytes,
                              int(count));
}

std::optional<QByteArray> AesCipherStream::finish() {
  // A text with no bytes gives an empty result, not a lone padding block.
  if (!appended_) return failed_ ? std::nullopt : std::optional<QByteArray>(QByteArray());
  if (!pending_.isEmpty()) encodeStep(pending_);
  pending_.clear();
  if (toCipher_) {
    toCipher_->close();
    cipherStage_.join();
    encoderStage_.join();
    toCipher_.reset();
  } else {
    encipherLast();
  }
  if (failed_) return std::nullopt;
  // One or two bytes may be left over; they become the padded last group.
  write(waiting_.data(), waiting_.size());
  result_.truncate(written_);
  return std::move(result_);
}
