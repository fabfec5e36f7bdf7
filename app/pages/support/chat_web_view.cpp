/*
 * Wraps one engine view and its bridge in a widget and turns the engine's loading states into Qt
 * signals. The constructor fills the view options, creates the view and attaches the bridge; load
 * then opens the configured address. Without a web engine the constructor stops early and no view
 * exists: load and reload then report the failure through unavailable, evaluate answers with an
 * invalid value and captureOnRelease does nothing.
 */
#include "pages/support/chat_web_view.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/overlay_route.h"
#include "controls/web_engine_loader.h"
#include "controls/web_permission_question.h"

namespace {

// The engine's name of a failure's kind as the chat pages show it.
QString errorTypeOf(const QString& domain) {
  static const std::pair<const char*, const char*> kinds[] = {
      {"InternalErrorDomain", "internal"},
      {"ConnectionErrorDomain", "connection"},
      {"CertificateErrorDomain", "certificate"},
      {"HttpErrorDomain", "http"},
      {"FtpErrorDomain", "ftp"},
      {"DnsErrorDomain", "dns"}};
  for (const auto& [engine, shown] : kinds)
    if (domain == QLatin1String(engine)) return QString::fromLatin1(shown);
  return QStringLiteral("unknown");
}

}  // namespace

ChatWebView::ChatWebView(ChatWebViewOptions options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      bridge_(new ChatWebBridge(options_.url, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  WebEngine* engine = WebEngineLoader::instance().engine();
  if (!engine) return;
  WebViewOptions view;
  view.ownProfile = true;
  view.userAgent = options_.userAgent;
  // The bridge script comes first, so the start scripts after it can already use
  // window.QuorvaneBridge.
  view.documentStartScripts = QStringList{ChatWebBridge::pageScript()} + options_.startScripts;
  view.channelObject = bridge_;
  view.channelObjectName = QStringLiteral("quorvane");
  view.chooseFile = options_.chooseFile;
  view.consoleMessage = [prefix = options_.consolePrefix](const QString& message) {
    qDebug().noquote() << prefix + message;
  };
  view.loadingChanged = [this](const WebLoading& loading) { onLoading(loading); };
  view.askPermission = [this](const QUrl& origin, WebDevice device,
                              std::function<void(bool)> answer) {
    askWebPermission(this, origin, device, std::move(answer));
  };
  view_ = engine->createView(std::move(view), this);
  // The bridge goes with the view, after the view stopped publishing it.
  bridge_->setParent(view_->widget());
  bridge_->attach(view_);
  layout->addWidget(view_->widget());
}

ChatWebView::~ChatWebView() {
  // The handlers belong to the page widgets going now; a page that lives on for its last capture
  // may still call them.
  bridge_->removeAllHandlers();
  // A detached bridge has no own origin, so calls that still arrive are dropped and new scripts
  // settle with an error.
  bridge_->attach(nullptr);
}

void ChatWebView::keyPressEvent(QKeyEvent* event) {
  // Both keys are used up here: a key event starts out accepted, so returning without the base
  // call keeps it from the parent widget.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    OverlayRoute::back(this);
    return;
  }
  QWidget::keyPressEvent(event);
}

void ChatWebView::onLoading(const WebLoading& loading) {
  switch (loading.status) {
    case WebLoading::Status::started:
      // Runs of the previous document settle before loadStarted goes out, so runs that its
      // listeners start are not abandoned with them.
      bridge_->abandonRuns();
      emit loadStarted();
      return;
    case WebLoading::Status::succeeded:
      emit loadStopped();
      return;
    case WebLoading::Status::failed:
      emit loadFailed(errorTypeOf(loading.errorDomain), loading.errorText);
      return;
    // A stopped load counts as neither success nor failure, so no signal goes out.
    case WebLoading::Status::stopped:
      return;
  }
}

void ChatWebView::failWithoutEngine() {
  // After the caller's own set-up, as an engine's failure would come.
  QTimer::singleShot(0, this, [this] { emit unavailable(WebEngineLoader::failure()); });
}

void ChatWebView::load() {
  if (!view_) return failWithoutEngine();
  view_->load(options_.url);
}

void ChatWebView::reload() {
  if (!view_) return failWithoutEngine();
  view_->reload();
}

void ChatWebView::evaluate(const QString& expression, std::function<void(const QVariant&)> done) {
  if (!view_) {
    // Without a view the callback still runs only after evaluate has returned, and it is dropped
    // if this widget is destroyed first.
    QTimer::singleShot(0, this, [done = std::move(done)] { done(QVariant()); });
    return;
  }
  view_->runJavaScript(expression, std::move(done));
}

void ChatWebView::captureOnRelease(QString script, std::function<void(const QVariant&)> save) {
  if (view_) view_->runOnRelease(script, std::move(save));
}
