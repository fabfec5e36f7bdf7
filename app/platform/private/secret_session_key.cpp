/*
 * Runs the key exchange and the encryption of a credential-service session with OpenSSL.
 * generate() makes the private exponent and the public value; agree() combines that exponent with
 * the peer's value, derives aesKey_ from the result and sets agreed_; seal() and open() refuse to
 * work until that flag is set. OpenSSL objects sit in owning pointers, so an early return frees
 * whatever was already allocated.
 */
#include "platform/private/secret_session_key.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

namespace {

// The 1024-bit prime takes 1024 / 8 = 128 bytes; public values and the shared secret are written
// at this width.
constexpr int kPrimeBytes = 128;
constexpr int kBlockBytes = 16;

// One deleter with an overload per OpenSSL type, so that Owned picks the matching free function
// from the pointer's type.
struct ContextFree {
  void operator()(BN_CTX* context) const { BN_CTX_free(context); }
  void operator()(EVP_KDF* kdf) const { EVP_KDF_free(kdf); }
  void operator()(EVP_KDF_CTX* context) const { EVP_KDF_CTX_free(context); }
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
template <typename T>
using Owned = std::unique_ptr<T, ContextFree>;

using Number = SecretSessionKey::Bignum;

Number prime() { return Number(BN_get_rfc2409_prime_1024(nullptr)); }

// Writes the number big-endian, filled with leading zeros to 128 bytes; an empty array means the
// conversion failed.
QByteArray toBytes(const BIGNUM* number) {
  QByteArray bytes(kPrimeBytes, Qt::Uninitialized);
  if (BN_bn2binpad(number, reinterpret_cast<unsigned char*>(bytes.data()), kPrimeBytes) < 0)
    return {};
  return bytes;
}

// Cleanses the bytes it holds when it goes, whichever way the function returns.
struct WipedBytes {
  std::array<unsigned char, kPrimeBytes> bytes{};
  ~WipedBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Only the digest and the input key are passed, so salt and info stay unset. Adding either would
// give a key that differs from the peer's.
bool hkdfSha256(const unsigned char* secret, size_t length, unsigned char* out, size_t outLength) {
  const Owned<EVP_KDF> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr));
  if (!kdf) return false;
  const Owned<EVP_KDF_CTX> context(EVP_KDF_CTX_new(kdf.get()));
  if (!context) return false;
  char digest[] = "SHA256";
  // The trailing 0 makes OpenSSL take the digest name's length from its terminator. The const_cast
  // is there because the parameter constructor takes a non-const pointer.
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_octet_string(
                                   OSSL_KDF_PARAM_KEY, const_cast<unsigned char*>(secret), length),
                               OSSL_PARAM_construct_end()};
  return EVP_KDF_derive(context.get(), out, outLength, params) == 1;
}

}  // namespace

// Zeroes the number before freeing it, which matters for the private exponent and the shared
// secret.
void SecretSessionKey::BignumFree::operator()(bignum_st* number) const { BN_clear_free(number); }

SecretSessionKey::SecretSessionKey(Bignum priv, QByteArray publicKey)
    : private_(std::move(priv)), public_(std::move(publicKey)) {}

SecretSessionKey::~SecretSessionKey() { OPENSSL_cleanse(aesKey_.data(), aesKey_.size()); }

std::unique_ptr<SecretSessionKey> SecretSessionKey::generate() {
  const Owned<BN_CTX> context(BN_CTX_new());
  const Number p = prime();
  // Will hold p - 3. A draw below that lies in [0, p - 4], and adding 2 moves it to [2, p - 2].
  const Number range(BN_new());
  const Number generator(BN_new());
  const Number publicValue(BN_new());
  Number priv(BN_secure_new());
  if (!context || !p || !range || !generator || !publicValue || !priv) return nullptr;
  // The private exponent lies in [2, p - 2].
  if (!BN_sub(range.get(), p.get(), BN_value_one()) || !BN_sub_word(range.get(), 2) ||
      !BN_priv_rand_range(priv.get(), range.get()) || !BN_add_word(priv.get(), 2) ||
      !BN_set_word(generator.get(), 2))
    return nullptr;
  // Marks the exponent for OpenSSL's constant-time code paths, so that timing depends less on its
  // bits.
  BN_set_flags(priv.get(), BN_FLG_CONSTTIME);
  if (!BN_mod_exp_mont_consttime(publicValue.get(), generator.get(), priv.get(), p.get(),
                                 context.get(), nullptr))
    return nullptr;
  QByteArray publicKey = toBytes(publicValue.get());
  if (publicKey.isEmpty()) return nullptr;
  return std::unique_ptr<SecretSessionKey>(
      new SecretSessionKey(std::move(priv), std::move(publicKey)));
}

QByteArray SecretSessionKey::publicKey() const { return public_; }

bool SecretSessionKey::agree(const QByteArray& peerPublicKey) {
  // Cleared first, so that a failed repeat leaves the key unusable instead of still marked as
  // agreed from an earlier exchange.
  agreed_ = false;
  // Shorter values are accepted, since a big-endian number may arrive without its leading zeros;
  // longer ones cannot be below the prime without redundant padding.
  if (peerPublicKey.isEmpty() || peerPublicKey.size() > kPrimeBytes) return false;
  const Owned<BN_CTX> context(BN_CTX_new());
  const Number p = prime();
  const Number upper(BN_new());
  const Number peer(BN_bin2bn(reinterpret_cast<const unsigned char*>(peerPublicKey.constData()),
                              int(peerPublicKey.size()), nullptr));
  const Number shared(BN_secure_new());
  if (!context || !p || !upper || !peer || !shared) return false;
  if (!BN_sub(upper.get(), p.get(), BN_value_one())) return false;
  // A peer value of 0 or 1 would fix the shared secret at 0 or 1, and p - 1 would leave only 1 or
  // p - 1, so the ends are excluded.
  if (BN_cmp(peer.get(), BN_value_one()) <= 0 || BN_cmp(peer.get(), upper.get()) >= 0) return false;
  if (!BN_mod_exp_mont_consttime(shared.get(), peer.get(), private_.get(), p.get(), context.get(),
                                 nullptr))
    return false;
  WipedBytes secret;
  // Padding keeps the derivation input at 128 bytes. A shared secret whose top byte is zero would
  // otherwise be hashed as 127 bytes and give a different key.
  if (BN_bn2binpad(shared.get(), secret.bytes.data(), kPrimeBytes) < 0) return false;
  agreed_ = hkdfSha256(secret.bytes.data(), secret.bytes.size(), aesKey_.data(), aesKey_.size());
  return agreed_;
}

std::optional<SealedSecret> SecretSessionKey::seal(const QByteArray& plain) const {
  if (!agreed_) return std::nullopt;
  // PKCS#7 adds 1 to 16 bytes, so one spare block is enough. For 20 plain bytes the buffer has 36
  // bytes, of which 32 are used; for 16 it has 32, all used.
  SealedSecret sealed{QByteArray(kBlockBytes, Qt::Uninitialized),
                      QByteArray(plain.size() + kBlockBytes, Qt::Uninitialized)};
  auto* iv = reinterpret_cast<unsigned char*>(sealed.iv.data());
  if (RAND_bytes(iv, kBlockBytes) != 1) return std::nullopt;
  const Owned<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new());
  auto* out = reinterpret_cast<unsigned char*>(sealed.ciphertext.data());
  int written = 0;
  int last = 0;
  if (!context ||
      !EVP_EncryptInit_ex2(context.get(), EVP_aes_128_cbc(), aesKey_.data(), iv, nullptr) ||
      !EVP_EncryptUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(plain.constData()),
                         int(plain.size())) ||
      !EVP_EncryptFinal_ex(context.get(), out + written, &last))
    return std::nullopt;
  // Update writes the whole blocks and Final the padded last one: 20 plain bytes give 16 + 16, so
  // the 36-byte buffer shrinks to 32.
  sealed.ciphertext.truncate(written + last);
  return sealed;
}

std::optional<QByteArray> SecretSessionKey::open(const SealedSecret& sealed) const {
  // Even an empty plaintext encrypts to one full padding block, so a valid ciphertext is a
  // non-zero multiple of 16 bytes.
  if (!agreed_ || sealed.iv.size() != kBlockBytes || sealed.ciphertext.isEmpty() ||
      sealed.ciphertext.size() % kBlockBytes != 0)
    return std::nullopt;
  const Owned<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new());
  // The plaintext is shorter than the ciphertext. For 32 bytes, Update writes 16 and holds back
  // the last block; Final checks its padding and adds 0 to 15 more.
  QByteArray plain(sealed.ciphertext.size(), Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int written = 0;
  int last = 0;
  const bool ok =
      context &&
      EVP_DecryptInit_ex2(context.get(), EVP_aes_128_cbc(), aesKey_.data(),
                          reinterpret_cast<const unsigned char*>(sealed.iv.constData()), nullptr) &&
      EVP_DecryptUpdate(context.get(), out, &written,
                        reinterpret_cast<const unsigned char*>(sealed.ciphertext.constData()),
                        int(sealed.ciphertext.size())) &&
      EVP_DecryptFinal_ex(context.get(), out + written, &last);
  if (!ok) {
    // Update may already have written decrypted blocks before Final rejected the padding, so the
    // whole buffer is wiped.
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return std::nullopt;
  }
  // Wiped while the tail still counts as part of the array; truncate() shortens the length without
  // clearing the bytes behind it.
  OPENSSL_cleanse(plain.data() + written + last, size_t(plain.size() - written - last));
  plain.truncate(written + last);
  return plain;
}
