#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/json.h"
#include "panel/subscribe_info.h"
#include "panel/user_info.h"

// What the app tells the Chatwoot chat client, and the client's address.
struct ChatwootMessages {
  std::optional<UserInfo> userInfo;
  std::optional<SubscribeInfo> subscribeInfo;
  QString locale;
  QString currencySymbol;

  // One "chatwoot-widget:" text per command: the user, the locale, the account attributes.
  QStringList commands(const QDateTime& now) const;
  Json customAttributes(const QDateTime& now) const;

  static QString chatUrl(const QString& baseUrl, const QString& websiteToken, const QString& locale,
                         const std::optional<QString>& conversationToken);
  static QString expiryText(const std::optional<qint64>& expiredAt, const QDateTime& now);
  // The app's language as the chat services name it: zh_CN, zh_TW, en, ja, ko, ru or vi.
  static QString chatLocaleTag();
};
