#pragma once

#include <QWidget>
#include <optional>

#include "base/json.h"
#include "pages/support/chat_load_retry.h"
#include "pages/support/chat_page_services.h"
#include "panel/user_info.h"

class ChatStatusView;
class ChatWebView;

// The Salesmartly chat in a web view that presents itself as a phone browser; after each
// fresh document the app puts back the saved page storage, keeps saving it and routes file
// inputs to the app's dialog. The storage is saved once more when the page goes.
class SalesmartlyChatPage : public QWidget {
 public:
  enum class LoadingState { initial, loading, loaded, error };

  SalesmartlyChatPage(const QString& chatUrl, const std::optional<UserInfo>& userInfo,
                      ChatPageServices services, QWidget* parent = nullptr);

  LoadingState loadState() const { return loadState_; }

 private:
  void registerHandlers();
  void setupPage();
  void showLoadError(const QString& message);
  void retryPage();
  void setLoadState(LoadingState state);

  ChatPageServices services_;
  QString stateKey_;
  std::optional<Json> savedState_;
  LoadingState loadState_ = LoadingState::initial;
  QString errorMessage_;
  ChatLoadRetry retry_;
  ChatWebView* webView_;
  ChatStatusView* status_;
};
