#pragma once

#include <QByteArray>
#include <array>
#include <memory>
#include <optional>

struct bignum_st;

// A secret as it crosses the bus: AES-128-CBC with PKCS#7 padding under a fresh IV.
struct SealedSecret {
  QByteArray iv;
  QByteArray ciphertext;
};

// The key of an encrypted credential-service session: a Diffie-Hellman exchange in the 1024-bit
// MODP group (generator 2) whose shared secret, padded to the prime's length, gives the AES-128
// key through HKDF-SHA256 without salt or info. Key material is wiped when it goes.
class SecretSessionKey {
 public:
  // A fresh key pair; null when the random generator fails.
  static std::unique_ptr<SecretSessionKey> generate();

  SecretSessionKey(const SecretSessionKey&) = delete;
  SecretSessionKey& operator=(const SecretSessionKey&) = delete;
  ~SecretSessionKey();

  // Our public value, big-endian, as long as the prime.
  QByteArray publicKey() const;

  // Derives the cipher key from the peer's public value; false when that value is out of range
  // (it must lie strictly between 1 and p - 1) or the derivation fails.
  bool agree(const QByteArray& peerPublicKey);

  std::optional<SealedSecret> seal(const QByteArray& plain) const;
  // Absent when the key was never agreed or the ciphertext or its padding does not decrypt.
  std::optional<QByteArray> open(const SealedSecret& sealed) const;

  struct BignumFree {
    void operator()(bignum_st* number) const;
  };
  using Bignum = std::unique_ptr<bignum_st, BignumFree>;

 private:
  SecretSessionKey(Bignum priv, QByteArray publicKey);

  Bignum private_;
  QByteArray public_;
  std::array<unsigned char, 16> aesKey_{};
  bool agreed_ = false;
};
