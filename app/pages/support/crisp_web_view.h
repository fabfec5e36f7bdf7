#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "base/json.h"
#include "pages/support/chat_load_retry.h"
#include "pages/support/chat_page_services.h"

class ChatStatusView;
class ChatWebView;

// The Crisp chat in a web view: the embed page, then the chat set up from the app with the
// user's data and the state saved at the last visit; up to three automatic retries.
class CrispWebView : public QWidget {
  Q_OBJECT

 public:
  enum class ChatLoadingState { initial, loading, loaded, error };

  struct Inputs {
    QString nickname;
    QString email;
    QString websiteId;
    Json sessionData;
  };

  CrispWebView(Inputs inputs, ChatPageServices services, QWidget* parent = nullptr);

  ChatLoadingState loadState() const { return loadState_; }

 signals:
  void loaded();
  void agentMessage(const QString& text);

 private:
  void registerHandlers();
  void initWebView();
  void setupPage();
  void showLoadError(const QString& message);
  void retryWebView();
  void setLoadState(ChatLoadingState state);

  Inputs inputs_;
  ChatPageServices services_;
  QString stateKey_;
  std::optional<Json> savedState_;
  ChatLoadingState loadState_ = ChatLoadingState::initial;
  QString errorMessage_;
  ChatLoadRetry retry_;
  bool initialized_ = false;
  QTimer retryTimer_;
  ChatWebView* webView_;
  ChatStatusView* status_;
};
