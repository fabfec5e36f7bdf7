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

}  // namespace
