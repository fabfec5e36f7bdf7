/*
 * Runs the Crisp chat in a web view and covers or replaces it with a status view as loading
 * proceeds. The constructor sets up the bridge handlers and signals before initWebView() reads the
 * saved state and loads the page; loadStopped then leads to setupPage(), which injects the setup
 * script. The page reports success through the onLoad handler. Page, script and availability
 * failures meet in showLoadError(), which asks retry_ for a wait and may start the timer for
 * another load.
 */
#include "pages/support/crisp_web_view.h"

#include <QDebug>
#include <QPointer>
#include <QStackedLayout>

#include "l10n/message_catalogue.h"
#include "pages/support/chat_file_pick.h"
#include "pages/support/chat_script_literal.h"
#include "pages/support/chat_state_store.h"
#include "pages/support/chat_status_view.h"
#include "pages/support/chat_storage_script.h"
#include "pages/support/chat_upload_script.h"
#include "pages/support/chat_web_view.h"
#include "pages/support/crisp_setup_script.h"

namespace {

// Has to match the storage description in CrispSetupScript::text(), so that what is captured here
// can be restored there.
const ChatStorageScript kStorage{QStringLiteral("crisp"), true};

}  // namespace

CrispWebView::CrispWebView(Inputs inputs, ChatPageServices services, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      services_(std::move(services)),
      stateKey_(ChatStateStore::crispChatStateKey(inputs_.websiteId, inputs_.email)),
      webView_(new ChatWebView({services_.addresses.crispEmbed,
                                {},
                                {chatFormUploadPatch(QStringLiteral("_crispXhrPatched"))},
                                QStringLiteral("🌐 WebView Console: "),
                                services_.chooseFile},
                               this)),
      status_(new ChatStatusView(this)) {
  setMaximumWidth(559);
  // One failure leads to at most one timed reload; the next failure sets its own wait.
  retryTimer_.setSingleShot(true);
  connect(&retryTimer_, &QTimer::timeout, this, &CrispWebView::initWebView);
  auto* stack = new QStackedLayout(this);
  // StackAll lets both widgets show at once, so setLoadState() controls them by visibility and the
  // progress can lie over the loading page.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(status_);
  stack->addWidget(webView_);
  registerHandlers();
  // State captured on release goes under the same key that initWebView() reads at the next visit.
  webView_->captureOnRelease(kStorage.capture(),
                             ChatStateStore(services_.preferences).objectWriter(stateKey_));
  connect(webView_, &ChatWebView::loadStopped, this, &CrispWebView::setupPage);
  connect(webView_, &ChatWebView::loadFailed, this,
          [this](const QString& type, const QString& description) {
            showLoadError(QStringLiteral("加载错误 (%1): %2").arg(type, description));
          });
  connect(webView_, &ChatWebView::unavailable, this, [this](const QString& reason) {
    // Comes first because showLoadError() asks retry_ for the next wait straight away.
    retry_.giveUp();
    showLoadError(reason);
  });
  initWebView();
}

void CrispWebView::registerHandlers() {
  auto& bridge = webView_->bridge();
  // The handlers below take their names by position, so this order must match at(0) to at(4).
  const QStringList names{QStringLiteral("UploadInfo"), QStringLiteral("onLoad"),
                          QStringLiteral("onAgentMessage"), QStringLiteral("persistChatState"),
                          QStringLiteral("selectFile")};
  for (const auto& name : names) bridge.removeHandler(name);
  bridge.addHandler(names.at(0), [this](const Json&) {
    const Json info{{"webid", inputs_.websiteId},
                    {"name", inputs_.nickname},
                    {"email", inputs_.email},
                    {"session_data", inputs_.sessionData}};
    // The reply is a text holding the dumped object, so the page has to parse it.
    return Json(info.dump());
  });
  bridge.addHandler(names.at(1), [this](const Json&) {
    setLoadState(ChatLoadingState::loaded);
    emit loaded();
    return Json();
  });
  bridge.addHandler(names.at(2), [this](const Json& arguments) {
    if (!arguments.empty()) {
      // A text is passed on as it is, while another value is sent as its JSON form: the number 5
      // becomes "5".
      emit agentMessage(arguments[0].is_string()
                            ? QString::fromStdString(arguments[0].get<std::string>())
                            : QString::fromStdString(arguments[0].dump()));
    }
    return Json();
  });
  bridge.addHandler(names.at(3), [this](const Json& arguments) {
    // A call without an object is ignored, so it cannot overwrite the state saved earlier.
    if (!arguments.empty() && arguments[0].is_object()) {
      ChatStateStore(services_.preferences).writeObject(stateKey_, arguments[0]);
    }
    return Json();
  });
  bridge.addHandler(names.at(4), [this](const Json&) {
    return pickChatFile(services_.chooseFile, this, QStringLiteral("文件选择错误: "));
  });
}

void CrispWebView::initWebView() {
  if (initialized_) return;
  errorMessage_.clear();
  setLoadState(ChatLoadingState::loading);
  // Read again for each load, so a retry restores what the page saved in the meantime.
  savedState_ = ChatStateStore(services_.preferences).readObject(stateKey_);
  initialized_ = true;
  webView_->load();
}

void CrispWebView::setupPage() {
  // loadStopped can arrive for a page that is already set up; the flag then prevents a second
  // injection. The "|| false" gives a boolean where the flag is still undefined.
  webView_->evaluate(
      QStringLiteral("window.crispInitialized || false"), [this](const QVariant& done) {
        if (done.toBool()) {
          setLoadState(ChatLoadingState::loaded);
          emit loaded();
          return;
        }
        const CrispSetupScript script{inputs_.websiteId, inputs_.nickname,
                                      inputs_.email,     inputs_.sessionData,
                                      savedState_,       services_.addresses.crispLoader};
        // The script's outcome arrives later, when this widget may already be destroyed; the
        // guarded pointer is null then.
        QPointer<CrispWebView> self(this);
        webView_->bridge().runAsync(script.text(), [self](const ChatScriptOutcome& outcome) {
          if (!self) return;
          if (!outcome.error.isEmpty()) {
            self->showLoadError(QStringLiteral("加载失败: ") + outcome.error);
            return;
          }
          qDebug().noquote() << QStringLiteral("✅ JavaScript injection completed");
          self->webView_->evaluate(
              QStringLiteral("!!window.QuorvaneBridge"), [](const QVariant& present) {
                qDebug().noquote() << QStringLiteral("App bridge present: ") + present.toString();
              });
        });
      });
}

void CrispWebView::showLoadError(const QString& message) {
  // Drops a reload still pending from an earlier failure, so two never overlap.
  retryTimer_.stop();
  errorMessage_ = message;
  // Without this the guard in initWebView() would turn the retry into a no-op.
  initialized_ = false;
  // Must precede setLoadState(), which asks retry_ whether to offer the button.
  const auto wait = retry_.afterFailure();
  setLoadState(ChatLoadingState::error);
  if (wait) retryTimer_.start(*wait);
}

void CrispWebView::retryWebView() {
  if (!retry_.offersButton()) return;
  retry_.reset();
  initialized_ = false;
  initWebView();
}

void CrispWebView::setLoadState(ChatLoadingState state) {
  loadState_ = state;
  webView_->setVisible(state != ChatLoadingState::error);
  // The status view shows in each state but loaded, while the web view hides only on error and so
  // keeps loading beneath the progress.
  status_->setVisible(state != ChatLoadingState::loaded);
  if (state == ChatLoadingState::error) {
    const QString message = errorMessage_.isEmpty() ? appMessages().loadingFailed() : errorMessage_;
    status_->showError(
        message, retry_.offersButton() ? retry_.buttonText() : QString(),
        [this] { retryWebView(); }, true);
  } else {
    status_->showProgress();
  }
  status_->raise();
}
