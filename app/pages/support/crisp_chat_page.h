#pragma once

#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "pages/support/chat_page_services.h"
#include "panel/subscribe_info.h"
#include "panel/user_info.h"

class ChatStatusView;

// The Crisp chat: finds the website id in the remote configuration (loading it when none is
// held), then shows the Crisp web view; a failure shows its reason with Retry.
class CrispChatPage : public QWidget {
 public:
  CrispChatPage(std::optional<UserInfo> userInfo, std::optional<SubscribeInfo> subscribeInfo,
                ChatPageServices services, QWidget* parent = nullptr);

 private:
  QCoro::Task<> loadWebsiteId();
  void showChat(const QString& websiteId);
  void showError(const QString& message);

  std::optional<UserInfo> userInfo_;
  std::optional<SubscribeInfo> subscribeInfo_;
  ChatPageServices services_;
  ChatStatusView* status_;
  QWidget* chat_ = nullptr;
};
