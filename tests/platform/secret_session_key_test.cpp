/*
 * Exercises a key agreement over a 1024-bit prime, followed by symmetric sealing with the agreed
 * key. Each party generates a key pair, gives its public key to the other's agree(), and can then
 * seal() and open(). A successful agree() has to come first, as seal() gives no value without it.
 * The cases cover the exchange, the range of accepted peer keys, and inputs that must not open.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/private/secret_session_key.h"

namespace {

// The 1024-bit MODP prime, big-endian.
QByteArray prime() {
  return QByteArray::fromHex(
      "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A0879"
      "8E3404DDEF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B"
      "0BFF5CB6F406B7EDEE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381FFFFFFFFFFFFFFFF");
}

// Changes the last byte alone, with no borrow from the one before it. The prime ends in FF, so 1
// gives FE and 2 gives FD.
QByteArray primeMinus(int amount) {
  QByteArray value = prime();
  value[value.size() - 1] = char(quint8(value.back()) - amount);
  return value;
}

TEST(SecretSessionKey, TwoPartiesAgreeOnOneCipherKey) {
  const auto ours = SecretSessionKey::generate();
  const auto theirs = SecretSessionKey::generate();
  ASSERT_TRUE(ours && theirs);
  EXPECT_EQ(ours->publicKey().size(), 128);
  EXPECT_NE(ours->publicKey(), theirs->publicKey());
  ASSERT_TRUE(ours->agree(theirs->publicKey()));
  ASSERT_TRUE(theirs->agree(ours->publicKey()));

  for (const QByteArray& plain :
       {QByteArray(), QByteArray("x"), QByteArray(16, 'a'), QByteArray("s3cret+&= välue")}) {
    const std::optional<SealedSecret> sealed = ours->seal(plain);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->iv.size(), 16);
    // Plain lengths 0 and 1 give 16 bytes, while 16 gives 32, because a full block still gains a
    // block of padding.
    EXPECT_EQ(sealed->ciphertext.size(), (plain.size() / 16 + 1) * 16);  // padding always added
    EXPECT_NE(sealed->ciphertext, plain);
    EXPECT_EQ(theirs->open(*sealed), plain);
  }
  EXPECT_NE(ours->seal("same")->iv, ours->seal("same")->iv);  // a fresh IV each time
}

TEST(SecretSessionKey, RefusesPeerKeysOutOfRange) {
  const auto ours = SecretSessionKey::generate();
  ASSERT_TRUE(ours);
  const QByteArray two = QByteArray(127, '\0') + '\2';
  const struct {
    const char* name;
    QByteArray peer;
    bool accepted;
  } cases[] = {
      {"empty", {}, false},
      {"zero", QByteArray(128, '\0'), false},
      {"one", QByteArray(1, '\1'), false},
      {"two", two, true},
      {"p - 2", primeMinus(2), true},
      {"p - 1", primeMinus(1), false},
      {"p", prime(), false},
      {"longer than p", QByteArray(1, '\0') + two, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ours->agree(c.peer), c.accepted) << c.name;
    // One key object runs through the cases, so a refused peer key must also drop the cipher
    // agreed earlier: "p - 1" follows the accepted "p - 2", and seal() must then give nothing.
    EXPECT_EQ(ours->seal("x").has_value(), c.accepted) << c.name;  // no cipher without agreement
  }
}

TEST(SecretSessionKey, OpensNothingThatWasNotSealedUnderItsKey) {
  const auto ours = SecretSessionKey::generate();
  const auto theirs = SecretSessionKey::generate();
  const auto stranger = SecretSessionKey::generate();
  ASSERT_TRUE(ours->agree(theirs->publicKey()));
  ASSERT_TRUE(theirs->agree(ours->publicKey()));
  ASSERT_TRUE(stranger->agree(theirs->publicKey()));
  const SealedSecret sealed = *ours->seal("a secret of some length");

  SealedSecret truncated = sealed;
  truncated.ciphertext.chop(1);
  SealedSecret shortIv = sealed;
  shortIv.iv.chop(1);
  SealedSecret badPadding = sealed;
  badPadding.ciphertext[badPadding.ciphertext.size() - 1] =
      char(badPadding.ciphertext.back() ^ 0x5a);

  EXPECT_FALSE(theirs->open(truncated));
  EXPECT_FALSE(theirs->open(shortIv));
  // Even an empty plaintext seals to 16 bytes, so an empty ciphertext cannot come from seal().
  EXPECT_FALSE(theirs->open(SealedSecret{sealed.iv, {}}));
  // A refusal and wrong bytes both pass here; what is ruled out is getting the original text back.
  EXPECT_NE(theirs->open(badPadding), QByteArray("a secret of some length"));
  EXPECT_NE(stranger->open(sealed), QByteArray("a secret of some length"));
}

}  // namespace
