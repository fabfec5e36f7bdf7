#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "base/json.h"

class PreferencesStore;
struct UserInfo;

// Where each chat page keeps what finds its conversation again, in the preference store. Keys
// are a prefix and the URL-safe Base64 of the page's identity; failures are never reported:
// a failed read gives nothing and a failed write keeps the previous value.
class ChatStateStore {
 public:
  explicit ChatStateStore(PreferencesStore& preferences) : preferences_(preferences) {}

  static QString chatwootConversationKey(const QString& baseUrl, const QString& websiteToken,
                                         const std::optional<UserInfo>& user);
  static QString crispChatStateKey(const QString& websiteId, const QString& email);
  static QString salesmartlyCacheKey(const QString& chatUrl, const std::optional<UserInfo>& user);

  // A saved non-empty text, else none.
  std::optional<QString> readText(const QString& key) const;
  void writeText(const QString& key, const QString& value);
  // A saved JSON object, else none (other JSON values and bad text included).
  std::optional<Json> readObject(const QString& key) const;
  void writeObject(const QString& key, const Json& object);
  // Writes under the key the JSON object a page's last script answers with (see
  // ChatWebView::captureOnRelease); any other answer writes nothing.
  std::function<void(const QVariant&)> objectWriter(QString key) const;

 private:
  PreferencesStore& preferences_;
};
