#pragma once

#include <QWidget>
#include <optional>

#include "pages/support/chat_page_services.h"
#include "panel/subscribe_info.h"
#include "panel/user_info.h"

class ChatStatusView;
class ChatwootWebView;

// The Chatwoot chat: the web view under a loading cover until its first load stop, and the
// error with Retry (a new web view) once the view gives up.
class ChatwootChatPage : public QWidget {
 public:
  ChatwootChatPage(QString baseUrl, QString websiteToken, std::optional<UserInfo> userInfo,
                   std::optional<SubscribeInfo> subscribeInfo, ChatPageServices services,
                   QWidget* parent = nullptr);

  bool isLoading() const { return isLoading_; }
  const QString& errorMessage() const { return errorMessage_; }

 private:
  void showWebView();
  void showError(const QString& message);

  QString baseUrl_;
  QString websiteToken_;
  std::optional<UserInfo> userInfo_;
  std::optional<SubscribeInfo> subscribeInfo_;
  ChatPageServices services_;
  bool isLoading_ = true;
  QString errorMessage_;
  ChatwootWebView* webView_ = nullptr;
  ChatStatusView* status_;
};
