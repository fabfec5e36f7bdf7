#pragma once

#include <QWidget>
#include <optional>

#include "pages/support/chat_load_retry.h"
#include "pages/support/chat_page_services.h"
#include "pages/support/chatwoot_messages.h"

class ChatWebView;

// The Chatwoot chat client in a web view: resumes the saved conversation, identifies the user
// once the client reports it has loaded, and reloads up to three times after main-frame errors.
class ChatwootWebView : public QWidget {
  Q_OBJECT

 public:
  ChatwootWebView(const QString& baseUrl, const QString& websiteToken,
                  const std::optional<UserInfo>& userInfo,
                  const std::optional<SubscribeInfo>& subscribeInfo, ChatPageServices services,
                  QWidget* parent = nullptr);

 signals:
  void loaded();
  void failed(const QString& message);

 private:
  void installBridge();
  void handleLoadError(const QString& description);

  ChatPageServices services_;
  QString conversationKey_;
  ChatwootMessages messages_;
  ChatLoadRetry retry_;
  ChatWebView* webView_;
};
