/*
 * Finds the Crisp website id and then swaps the status view for the chat. An id already held is
 * used at once; otherwise it is loaded in a coroutine while progress shows. Failures end in an
 * error whose Retry runs the same search again, including the check for a held id.
 */
#include "pages/support/crisp_chat_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/message_catalogue.h"
#include "pages/support/chat_status_view.h"
#include "pages/support/crisp_session_data.h"
#include "pages/support/crisp_web_view.h"

CrispChatPage::CrispChatPage(std::optional<UserInfo> userInfo,
                             std::optional<SubscribeInfo> subscribeInfo, ChatPageServices services,
                             QWidget* parent)
    : QWidget(parent),
      userInfo_(std::move(userInfo)),
      subscribeInfo_(std::move(subscribeInfo)),
      services_(std::move(services)),
      status_(new ChatStatusView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(status_);
  // Comes last because a held id leads straight to showChat() within this call, which needs the
  // layout and the status view.
  loadWebsiteId();
}

QCoro::Task<> CrispChatPage::loadWebsiteId() {
  status_->showProgress();
  const auto held = services_.currentChatSetting();
  if (held && !held->isEmpty()) {
    showChat(*held);
    co_return;
  }
  // The page may be closed while the setting loads, so nothing of it is used after the await until
  // this pointer has been checked.
  QPointer<CrispChatPage> self(this);
  QString failure;
  QString websiteId;
  try {
    auto load = services_.loadChatSetting();
    websiteId = co_await std::move(load);
    // A load that succeeds but brings no id is treated as a failure with its own text.
    if (websiteId.isEmpty()) failure = appMessages().noFoundSubscription();
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure.isEmpty()) {
    showChat(websiteId);
  } else {
    showError(appMessages().loadingFailed() + QStringLiteral(": ") + failure);
  }
}

void CrispChatPage::showChat(const QString& websiteId) {
  // Without an account the email stays empty and the first input falls back to the generic user
  // label.
  const QString email = userInfo_ ? userInfo_->email : QString();
  CrispWebView::Inputs inputs{userInfo_ ? userInfo_->email : appMessages().user(), email, websiteId,
                              crispSessionData(subscribeInfo_, services_.appVersion)};
  chat_ = new CrispWebView(std::move(inputs), services_, this);
  layout()->addWidget(chat_);
  layout()->setAlignment(chat_, Qt::AlignHCenter);
  status_->hide();
}

void CrispChatPage::showError(const QString& message) {
  status_->showError(message, appMessages().retry(), [this] { loadWebsiteId(); });
}
