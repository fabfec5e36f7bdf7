/*
 * Builds the preference keys and moves texts or JSON objects between the chat pages and the
 * preference store. Each key joins the identity parts with "|" and encodes them, so addresses and
 * e-mails become plain key characters. The object methods go through the text methods, so an empty
 * saved text reads as nothing in both.
 */
#include "pages/support/chat_state_store.h"

#include <QCoroTask>

#include "pages/support/chat_script_literal.h"
#include "panel/user_info.h"
#include "platform/preferences_store.h"

namespace {

QString keyOf(const char* prefix, const QString& identity) {
  return QLatin1String(prefix) +
         QString::fromLatin1(identity.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

// A user with an empty e-mail shares the key of a missing user here, unlike in
// salesmartlyCacheKey.
QString emailOrAnonymous(const std::optional<UserInfo>& user) {
  return user && !user->email.isEmpty() ? user->email : QStringLiteral("anonymous");
}

}  // namespace

QString ChatStateStore::chatwootConversationKey(const QString& baseUrl, const QString& websiteToken,
                                                const std::optional<UserInfo>& user) {
  return keyOf("chatwoot_conversation_", baseUrl + QLatin1Char('|') + websiteToken +
                                             QLatin1Char('|') + emailOrAnonymous(user));
}

QString ChatStateStore::crispChatStateKey(const QString& websiteId, const QString& email) {
  return keyOf("crisp_chat_state_", websiteId + QLatin1Char('|') + email);
}

QString ChatStateStore::salesmartlyCacheKey(const QString& chatUrl,
                                            const std::optional<UserInfo>& user) {
  // Only a missing user is anonymous here: a user without an e-mail keeps the empty text.
  const QString email = user ? user->email : QStringLiteral("anonymous");
  return keyOf("customer_service_cache_",
               QStringLiteral("salesmartly|") + chatUrl + QLatin1Char('|') + email);
}

std::optional<QString> ChatStateStore::readText(const QString& key) const {
  auto value = preferences_.getPreferenceString(key);
  if (!value || value->isEmpty()) return std::nullopt;
  return value;
}

void ChatStateStore::writeText(const QString& key, const QString& value) {
  // The store answers from memory at once; the file write goes on in the background.
  QCoro::Task<bool> write = preferences_.setPreferenceString(key, value);
  Q_UNUSED(write);
}

std::optional<Json> ChatStateStore::readObject(const QString& key) const {
  const auto text = readText(key);
  if (!text) return std::nullopt;
  auto json = parseJson(text->toStdString());
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

void ChatStateStore::writeObject(const QString& key, const Json& object) {
  writeText(key, QString::fromStdString(object.dump()));
}

// The writer holds a copy of this store, so it can outlive the object that made it; the copy
// refers to the same PreferencesStore, which must live longer than the writer.
std::function<void(const QVariant&)> ChatStateStore::objectWriter(QString key) const {
  // The lambda is mutable because it calls the non-const writeObject on its captured copy.
  return [store = *this, key = std::move(key)](const QVariant& value) mutable {
    const std::optional<Json> state = chatJsonOf(value);
    if (state && state->is_object()) store.writeObject(key, *state);
  };
}
