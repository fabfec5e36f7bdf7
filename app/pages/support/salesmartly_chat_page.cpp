/*
 * Shows a chat address in a web view with a status view stacked over it, and drives both from one
 * load state. When a document stops loading, setupPage() injects a script that restores the saved
 * storage, starts the saving and reports back through the bridge's onLoad handler, which marks the
 * page loaded. Failures go through showLoadError(), where retry_ decides whether a timed reload
 * follows. Storage is read and written under the same stateKey_.
 */
#include "pages/support/salesmartly_chat_page.h"

#include <QDebug>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>

#include "l10n/message_catalogue.h"
#include "pages/support/chat_file_pick.h"
#include "pages/support/chat_script_literal.h"
#include "pages/support/chat_state_store.h"
#include "pages/support/chat_status_view.h"
#include "pages/support/chat_storage_script.h"
#include "pages/support/chat_upload_script.h"
#include "pages/support/chat_web_view.h"

namespace {

const char* const kUserAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 14_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
    "Gecko) Version/14.0 Mobile/15E148 Safari/604.1";

const ChatStorageScript kStorage{QStringLiteral("sales"), false};

// Joins the parts in the order they must run: the restore comes before the closing
// persistChatState(), so the first save sees the restored storage. Without a saved state an empty
// object is restored. The installed flag is set before onLoad is called, so setupPage() can tell a
// prepared document from a new one.
QString setupScript(const std::optional<Json>& savedState) {
  return kStorage.restore(savedState.value_or(Json::object())) + kStorage.collector() +
         ChatStorageScript::periodicSaving() +
         chatUploadInterception({true, QStringLiteral("[Salesmartly]"), false}) +
         QStringLiteral(
             "setTimeout(setupFileUpload, 1500);\n"
             "window._salesmartlyFileInterceptorInstalled = true;\n"
             "console.log('[Salesmartly] File upload interception installed');\n"
             "if (window.QuorvaneBridge) window.QuorvaneBridge.callHandler('onLoad');\n"
             "persistChatState();\n");
}

}  // namespace

// savedState_ is read with services_ and stateKey_, so both must stay declared before it in the
// class.
SalesmartlyChatPage::SalesmartlyChatPage(const QString& chatUrl,
                                         const std::optional<UserInfo>& userInfo,
                                         ChatPageServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      stateKey_(ChatStateStore::salesmartlyCacheKey(chatUrl, userInfo)),
      savedState_(ChatStateStore(services_.preferences).readObject(stateKey_)),
      webView_(new ChatWebView({QUrl(chatUrl),
                                QString::fromLatin1(kUserAgent),
                                {chatFormUploadPatch(QStringLiteral("_salesmartlyXhrPatched"))},
                                QStringLiteral("Salesmartly Console: "),
                                services_.chooseFile},
                               this)),
      status_(new ChatStatusView(this)) {
  auto* stack = new QStackedLayout(this);
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(status_);
  stack->addWidget(webView_);
  registerHandlers();
  webView_->captureOnRelease(kStorage.capture(),
                             ChatStateStore(services_.preferences).objectWriter(stateKey_));
  connect(webView_, &ChatWebView::loadStarted, this,
          [this] { setLoadState(LoadingState::loading); });
  connect(webView_, &ChatWebView::loadStopped, this, [this] { setupPage(); });
  connect(webView_, &ChatWebView::loadFailed, this,
          [this](const QString& type, const QString& description) {
            showLoadError(QStringLiteral("加载错误 (%1): %2").arg(type, description));
          });
  connect(webView_, &ChatWebView::unavailable, this, [this](const QString& reason) {
    // giveUp() must precede showLoadError(), which asks retry_ for the next wait.
    retry_.giveUp();
    showLoadError(reason);
  });
  setLoadState(LoadingState::loading);
  webView_->load();
}

void SalesmartlyChatPage::registerHandlers() {
  auto& bridge = webView_->bridge();
  // The at(0) to at(2) calls below depend on this order.
  const QStringList names{QStringLiteral("onLoad"), QStringLiteral("selectFile"),
                          QStringLiteral("persistChatState")};
  for (const auto& name : names) bridge.removeHandler(name);
  bridge.addHandler(names.at(0), [this](const Json&) {
    setLoadState(LoadingState::loaded);
    return Json();
  });
  bridge.addHandler(names.at(1), [this](const Json&) {
    return pickChatFile(services_.chooseFile, this, QStringLiteral("Salesmartly 文件选择错误: "));
  });
  bridge.addHandler(names.at(2), [this](const Json& arguments) {
    // Missing or non-object arguments are ignored, so they can't overwrite the stored state.
    if (!arguments.empty() && arguments[0].is_object()) {
      ChatStateStore(services_.preferences).writeObject(stateKey_, arguments[0]);
    }
    return Json();
  });
}

void SalesmartlyChatPage::setupPage() {
  // The flag lives on the window object, so a new document lacks it and gets the script, while a
  // repeated stop of the same one goes straight to loaded.
  webView_->evaluate(QStringLiteral("window._salesmartlyFileInterceptorInstalled || false"),
                     [this](const QVariant& installed) {
                       if (installed.toBool()) {
                         setLoadState(LoadingState::loaded);
                         return;
                       }
                       // The script's outcome may arrive after the widget is gone; the guarded
                       // pointer is then null.
                       QPointer<SalesmartlyChatPage> self(this);
                       webView_->bridge().runAsync(
                           setupScript(savedState_), [self](const ChatScriptOutcome& outcome) {
                             if (!self || outcome.error.isEmpty()) return;
                             qDebug().noquote()
                                 << QStringLiteral("Salesmartly JS 注入失败: ") + outcome.error;
                             // A failed script may not have reached onLoad, so the state is set
                             // here; otherwise the progress view would stay over the chat.
                             self->setLoadState(LoadingState::loaded);
                           });
                     });
}

void SalesmartlyChatPage::showLoadError(const QString& message) {
  errorMessage_ = message;
  // setLoadState() reads errorMessage_ and retry_, so both are updated before it.
  const auto wait = retry_.afterFailure();
  setLoadState(LoadingState::error);
  if (!wait) return;
  // The page is the timer's context, so a reload still pending when it is destroyed is dropped.
  QTimer::singleShot(*wait, this, [this] {
    errorMessage_.clear();
    setLoadState(LoadingState::loading);
    webView_->load();
  });
}

void SalesmartlyChatPage::retryPage() {
  if (!retry_.offersButton()) return;
  retry_.reset();
  errorMessage_.clear();
  setLoadState(LoadingState::loading);
  webView_->reload();
}

// The web view is hidden just for an error and the status view just for loaded, so while loading
// both show, with the status raised on top.
void SalesmartlyChatPage::setLoadState(LoadingState state) {
  loadState_ = state;
  webView_->setVisible(state != LoadingState::error);
  status_->setVisible(state != LoadingState::loaded);
  if (state == LoadingState::error) {
    const QString message = errorMessage_.isEmpty() ? appMessages().loadingFailed() : errorMessage_;
    status_->showError(
        message, retry_.offersButton() ? retry_.buttonText() : QString(), [this] { retryPage(); },
        true);
  } else {
    status_->showProgress();
  }
  status_->raise();
}
