/*
 * Keeps a status view layered over a Chatwoot web view and moves between loading, shown and
 * failed. Each attempt gets a fresh web view built from the stored inputs; its signals either hide
 * the cover or turn it into an error whose Retry starts the next attempt.
 */
#include "pages/support/chatwoot_chat_page.h"

#include <QStackedLayout>

#include "l10n/message_catalogue.h"
#include "pages/support/chat_status_view.h"
#include "pages/support/chatwoot_web_view.h"

ChatwootChatPage::ChatwootChatPage(QString baseUrl, QString websiteToken,
                                   std::optional<UserInfo> userInfo,
                                   std::optional<SubscribeInfo> subscribeInfo,
                                   ChatPageServices services, QWidget* parent)
    : QWidget(parent),
      baseUrl_(std::move(baseUrl)),
      websiteToken_(std::move(websiteToken)),
      userInfo_(std::move(userInfo)),
      subscribeInfo_(std::move(subscribeInfo)),
      services_(std::move(services)),
      status_(new ChatStatusView(this)) {
  auto* stack = new QStackedLayout(this);
  // StackAll leaves both layers visible, so the chat can load while the cover still lies over it.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(status_);
  showWebView();
}

void ChatwootChatPage::showWebView() {
  isLoading_ = true;
  errorMessage_.clear();
  // The first call deletes null, which does nothing; on Retry this drops the view that gave up,
  // together with its connections to this page.
  delete webView_;
  webView_ =
      new ChatwootWebView(baseUrl_, websiteToken_, userInfo_, subscribeInfo_, services_, this);
  layout()->addWidget(webView_);
  status_->showProgress(appMessages().loading());
  status_->show();
  status_->raise();
  connect(webView_, &ChatwootWebView::loaded, this, [this] {
    isLoading_ = false;
    status_->hide();
  });
  connect(webView_, &ChatwootWebView::failed, this, &ChatwootChatPage::showError);
}

void ChatwootChatPage::showError(const QString& message) {
  isLoading_ = false;
  errorMessage_ = message;
  webView_->hide();
  status_->showError(message, appMessages().retry(), [this] { showWebView(); });
  status_->show();
  status_->raise();
}
