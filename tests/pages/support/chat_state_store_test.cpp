/*
 * Checks the keys under which chat state is kept and the reading of that state as JSON. A key is a
 * plain prefix followed by the URL-safe Base64 of its parts joined with "|", so the expected keys
 * are built from readable text. The reading test writes through a preferences file in a temporary
 * directory.
 */
#include "pages/support/chat_state_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "panel/user_info.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

// The padding is kept: "site|" gives "c2l0ZXw=".
QString encoded(const QString& text) {
  return QString::fromLatin1(text.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

TEST(ChatStateStoreTest, KeysNameTheServiceAndTheUser) {
  const UserInfo noEmail{QString(), 0, 0};
  const UserInfo ann{QStringLiteral("ann@example.com"), 0, 0};
  const QString anonymousChatwoot =
      QStringLiteral("chatwoot_conversation_") + encoded(QStringLiteral("https://b|t|anonymous"));
  // For Chatwoot, a missing user and a user with an empty email share the anonymous key, so both
  // find the same conversation.
  EXPECT_EQ(ChatStateStore::chatwootConversationKey(QStringLiteral("https://b"),
                                                    QStringLiteral("t"), std::nullopt),
            anonymousChatwoot);
  EXPECT_EQ(ChatStateStore::chatwootConversationKey(QStringLiteral("https://b"),
                                                    QStringLiteral("t"), noEmail),
            anonymousChatwoot);
  EXPECT_EQ(ChatStateStore::crispChatStateKey(QStringLiteral("site"), QString()),
            QStringLiteral("crisp_chat_state_") + encoded(QStringLiteral("site|")));
  // Salesmartly keeps the two apart: an empty email ends the text with "|", while a missing user
  // ends it with "anonymous".
  EXPECT_EQ(ChatStateStore::salesmartlyCacheKey(QStringLiteral("u"), noEmail),
            QStringLiteral("customer_service_cache_") + encoded(QStringLiteral("salesmartly|u|")));
  EXPECT_EQ(ChatStateStore::salesmartlyCacheKey(QStringLiteral("u"), std::nullopt),
            QStringLiteral("customer_service_cache_") +
                encoded(QStringLiteral("salesmartly|u|anonymous")));
  // URL-safe digits: a text whose standard Base64 has "+" and "/".
  EXPECT_EQ(ChatStateStore::crispChatStateKey(QStringLiteral("\xfb\xff"), ann.email)
                .contains(QLatin1Char('/')),
            false);
}

TEST(ChatStateStoreTest, OnlyObjectsAreRead) {
  QTemporaryDir dir;
  PreferencesStore preferences(dir.filePath(QStringLiteral("preferences.json")));
  ChatStateStore store(preferences);
  // "[1, 2]" is valid JSON but not an object, and "{" does not parse; both read as nothing, just
  // like an absent key.
  store.writeText(QStringLiteral("list"), QStringLiteral("[1, 2]"));
  store.writeText(QStringLiteral("bad"), QStringLiteral("{"));
  store.writeObject(QStringLiteral("object"), Json{{"localStorage", Json::object()}});
  EXPECT_EQ(store.readObject(QStringLiteral("list")), std::nullopt);
  EXPECT_EQ(store.readObject(QStringLiteral("bad")), std::nullopt);
  EXPECT_EQ(store.readObject(QStringLiteral("missing")), std::nullopt);
  EXPECT_EQ(store.readObject(QStringLiteral("object")), Json({{"localStorage", Json::object()}}));
  // Waits for pending writes while the temporary directory still exists.
  await(preferences.flush());
}

}  // namespace
