#pragma once

#include <openssl/evp.h>

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <thread>
#include <vector>

#include "core/config_cipher.h"
#include "core/private/block_queue.h"

// Base64 -> AES-128-CBC -> Base64 over the text in steps of 48 KiB, so that only the result grows
// with the text. Every step but the last takes whole quanta of the text, so the parts' borders
// leave no trace. A long text goes through the three stages at once: this thread encodes the
// text, one thread runs the cipher (whose chaining is serial) and one encodes what it gives.
class AesCipherStream final : public ConfigCipherStream {
 public:
  AesCipherStream();
  ~AesCipherStream() override;

  void append(QByteArrayView utf8Part) override;
  std::optional<QByteArray> finish() override;

 private:
  using Bytes = std::vector<unsigned char>;

  void encodeStep(QByteArrayView text);
  void startStages();
  void encipher(const Bytes& encoded);
  void encipherLast();
  // To the encoder's thread when it has one.
  void passOn(Bytes cipher);
  void encode(const Bytes& cipher);
  void write(const unsigned char* bytes, size_t count);

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_;
  QByteArray pending_;
  qsizetype steps_ = 0;
  bool appended_ = false;
  // Written by the cipher stage, read once the stages ended.
  bool failed_ = false;
  // The encoding stage's: cipher bytes not yet written as Base64 (fewer than 3), and the result.
  Bytes waiting_;
  QByteArray result_;
  qsizetype written_ = 0;
  // With the stages running: what goes to the cipher and what comes out of it.
  std::unique_ptr<BlockQueue<Bytes>> toCipher_;
  std::unique_ptr<BlockQueue<Bytes>> toEncoder_;
  std::thread cipherStage_;
  std::thread encoderStage_;
};
