/*
 * Runs the Chatwoot client inside a ChatWebView and connects it to the app. The saved conversation
 * token goes into the first address; each load stop then installs a page script that waits for the
 * client's "loaded" message. That message hands a token back for saving through the bridge and
 * releases the user, locale and attribute commands. Load errors go through the retry counter, and
 * failed() is emitted once it grants no further wait.
 */
#include "pages/support/chatwoot_web_view.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/message_catalogue.h"
#include "pages/support/chat_script_literal.h"
#include "pages/support/chat_state_store.h"
#include "pages/support/chat_web_view.h"

namespace {

// The chat client takes its web-view path only when this global exists from its first line.
constexpr const char* kStartScript = R"js(
if (!window.ReactNativeWebView) window.ReactNativeWebView = {postMessage: function () {}};
)js";

// Replaces the start script's do-nothing postMessage. The flag on window makes a second run in the
// same document return at once, while a new document starts without it and gets its own install.
// Messages that are not valid JSON are dropped by the outer catch, and only the first "loaded"
// event acts. The commands go out 200 ms after it, whether or not saving the token succeeds.
constexpr const char* kInstallBridge = R"js(
if (window._chatwootBridgeInstalled) return;
window._chatwootBridgeInstalled = true;
var injected = false;
var commands = @@COMMANDS@@;
window.ReactNativeWebView = {
  postMessage: function (value) {
    try {
      var text = typeof value === 'string' ? value : JSON.stringify(value);
      if (text.indexOf('chatwoot-widget:') === 0) text = text.slice('chatwoot-widget:'.length);
      var message = JSON.parse(text);
      if (!message || message.event !== 'loaded' || injected) return;
      var token = message.config && message.config.authToken;
      if (token && window.QuorvaneBridge) {
        window.QuorvaneBridge.callHandler('persistConversationToken', token).catch(function () {});
      }
      injected = true;
      setTimeout(function () {
        try {
          commands.forEach(function (command) { window.postMessage(command, '*'); });
        } catch (e) {
          console.error('[Chatwoot] user script error:', e);
        }
      }, 200);
    } catch (e) {}
  }
};
)js";

}  // namespace

// Members initialise in header order: services_ takes over the moved argument first, so messages_
// has to read the currency symbol from services_ and not from the parameter.
ChatwootWebView::ChatwootWebView(const QString& baseUrl, const QString& websiteToken,
                                 const std::optional<UserInfo>& userInfo,
                                 const std::optional<SubscribeInfo>& subscribeInfo,
                                 ChatPageServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      conversationKey_(ChatStateStore::chatwootConversationKey(baseUrl, websiteToken, userInfo)),
      messages_{userInfo, subscribeInfo, ChatwootMessages::chatLocaleTag(),
                services_.currencySymbol} {
  const auto token = ChatStateStore(services_.preferences).readText(conversationKey_);
  const QUrl url(ChatwootMessages::chatUrl(baseUrl, websiteToken, messages_.locale, token));
  webView_ = new ChatWebView({url,
                              {},
                              {QString::fromUtf8(kStartScript)},
                              QStringLiteral("Chatwoot: "),
                              services_.chooseFile},
                             this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(webView_);
  webView_->bridge().addHandler(
      QStringLiteral("persistConversationToken"), [this](const Json& arguments) {
        if (arguments.empty()) return Json();
        // Anything but a string becomes empty text, and empty text never overwrites the token
        // already saved.
        const QString token = arguments[0].is_string()
                                  ? QString::fromStdString(arguments[0].get<std::string>())
                                  : QString();
        if (!token.isEmpty()) {
          ChatStateStore(services_.preferences).writeText(conversationKey_, token);
        }
        return Json();
      });
  connect(webView_, &ChatWebView::loadStopped, this, &ChatwootWebView::installBridge);
  connect(webView_, &ChatWebView::loadFailed, this,
          [this](const QString&, const QString& description) { handleLoadError(description); });
  connect(webView_, &ChatWebView::unavailable, this, &ChatwootWebView::failed);
  // Loading starts last, when the handler and the signal connections are in place to receive what
  // it triggers.
  webView_->load();
}

void ChatwootWebView::installBridge() {
  // The commands are rebuilt at each load stop, so the expiry text is judged against the current
  // time.
  QStringList commands = messages_.commands(QDateTime::currentDateTime());
  Json list = Json::array();
  for (const auto& command : commands) list.push_back(command);
  const QString script = chatScriptFilled(QString::fromUtf8(kInstallBridge),
                                          {{QStringLiteral("COMMANDS"), chatScriptLiteral(list)}});
  // The script's outcome arrives later, when this view may be gone; the guarded pointer then skips
  // the signal. A script error is only logged and loaded() still follows, so the page lifts its
  // cover and the chat stays usable without the commands.
  QPointer<ChatwootWebView> self(this);
  webView_->bridge().runAsync(script, [self](const ChatScriptOutcome& outcome) {
    if (!outcome.error.isEmpty()) {
      qDebug().noquote() << QStringLiteral("Chatwoot 桥注入失败: ") + outcome.error;
    }
    if (self) emit self->loaded();
  });
}

void ChatwootWebView::handleLoadError(const QString& description) {
  // Nothing in this class resets the counter, so the retries are shared by all failures in this
  // view's life. The Retry button builds a new view and with it a new counter.
  const auto wait = retry_.afterFailure();
  if (!wait) {
    emit failed(appMessages().loadingFailed() + QStringLiteral(": ") + description);
    return;
  }
  // With the inner view as context, a pending reload is cancelled when that view is destroyed.
  QTimer::singleShot(*wait, webView_, [this] { webView_->reload(); });
}
