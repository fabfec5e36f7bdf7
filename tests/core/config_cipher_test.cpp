#include "core/config_cipher.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigCipher, RoundTripsAndIsDeterministic) {
  const QString yaml = QStringLiteral("mixed-port: 7892\nproxies:\n  - name: \"节点 1\"\n");
  const std::optional<QString> content = encipherConfigText(yaml);
  ASSERT_TRUE(content.has_value());
  EXPECT_NE(*content, yaml);
  EXPECT_EQ(encipherConfigText(yaml), content);  // fixed IV
  EXPECT_EQ(decipherConfigText(*content), yaml);
  for (const QChar c : *content) EXPECT_LT(c.unicode(), 128);
  EXPECT_EQ(encipherConfigBytes(yaml.toUtf8()), content->toLatin1());
}

TEST(ConfigCipher, EmptyStaysEmptyAndGarbageDoesNotDecipher) {
  EXPECT_EQ(encipherConfigText(QString()), QString());
  EXPECT_FALSE(decipherConfigText(QStringLiteral("not base64 !!")).has_value());
  EXPECT_FALSE(decipherConfigText(QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==")).has_value());
}

// The cipher runs in steps of 48 KiB of text; lengths around the steps and around Base64 and
// AES quanta must give what the plain composition gives.
TEST(ConfigCipher, StepsGiveTheSameContentAsOneBase64AesBase64Pass) {
  for (const qsizetype length : {1, 2, 3, 15, 16, 17, 49151, 49152, 49153, 98304, 250001}) {
    QByteArray text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) text[i] = char('a' + (i * 7 + i / 13) % 26);
    const std::optional<QByteArray> content = encipherConfigBytes(text);
    ASSERT_TRUE(content.has_value()) << length;
    EXPECT_EQ(QByteArray::fromBase64(*content).toBase64(), *content) << length;
    EXPECT_EQ(decipherConfigText(QString::fromLatin1(*content)), QString::fromLatin1(text))
        << length;
  }
}

// Fed in parts, wherever their borders fall, the stream gives the content of the whole text.
TEST(ConfigCipher, PartsGiveTheContentOfTheWholeText) {
  QByteArray text(200000, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) text[i] = char('a' + (i * 11 + i / 7) % 26);
  const std::optional<QByteArray> whole = encipherConfigBytes(text);
  for (const qsizetype part : {1, 2, 1000, 49151, 49152, 65536, 199999}) {
    const std::unique_ptr<ConfigCipherStream> stream = configCipherStream();
    for (qsizetype at = 0; at < text.size(); at += part)
      stream->append(QByteArrayView(text).sliced(at, std::min(part, text.size() - at)));
    EXPECT_EQ(stream->finish(), whole) << part;
  }
  EXPECT_EQ(configCipherStream()->finish(), QByteArray());
}

}  // namespace
