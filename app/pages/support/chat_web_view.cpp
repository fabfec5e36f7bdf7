#include "pages/support/chat_web_view.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "pages/support/private/chat_web_page.h"
#include "pages/support/private/chat_web_session.h"

namespace {

QWebEngineScript documentStartScript(const QString& name, const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  return script;
}

QString errorTypeOf(QWebEngineLoadingInfo::ErrorDomain domain) {
  switch (domain) {
    case QWebEngineLoadingInfo::InternalErrorDomain:
      return QStringLiteral("internal");
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
      return QStringLiteral("connection");
    case QWebEngineLoadingInfo::CertificateErrorDomain:
      return QStringLiteral("certificate");
    case QWebEngineLoadingInfo::HttpErrorDomain:
      return QStringLiteral("http");
    case QWebEngineLoadingInfo::FtpErrorDomain:
      return QStringLiteral("ftp");
    case QWebEngineLoadingInfo::DnsErrorDomain:
      return QStringLiteral("dns");
    default:
      return QStringLiteral("unknown");
  }
}

}  // namespace

ChatWebView::ChatWebView(ChatWebViewOptions options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      session_(new ChatWebSession(options_.url, options_.userAgent, options_.chooseFile,
                                  options_.consolePrefix)),
      view_(new QWebEngineView(this)) {
  auto& page = session_->page();
  auto* scripts = &page.scripts();
  scripts->insert(documentStartScript(QStringLiteral("bridge"), ChatWebBridge::pageScript()));
  for (int i = 0; i < options_.startScripts.size(); ++i) {
    scripts->insert(
        documentStartScript(QStringLiteral("start%1").arg(i), options_.startScripts.at(i)));
  }
  view_->setPage(&page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  connect(&page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        emit loadStarted();
        return;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        emit loadStopped();
        return;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        emit loadFailed(errorTypeOf(info.errorDomain()), info.errorString());
        return;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        return;
    }
  });
}

ChatWebView::~ChatWebView() {
  // The handlers belong to the page widgets going now; a page that lives on for its last capture
  // may still call them.
  session_->bridge().removeAllHandlers();
  if (capture_) {
    session_->retire(captureScript_, capture_);
  } else {
    session_->deleteLater();
  }
}

ChatWebBridge& ChatWebView::bridge() { return session_->bridge(); }

void ChatWebView::load() { session_->page().load(options_.url); }

void ChatWebView::reload() { session_->page().triggerAction(QWebEnginePage::Reload); }

void ChatWebView::evaluate(const QString& expression, std::function<void(const QVariant&)> done) {
  QPointer<ChatWebView> self(this);
  session_->page().runJavaScript(expression, [self, done = std::move(done)](const QVariant& v) {
    if (self) done(v);
  });
}

void ChatWebView::captureOnRelease(QString script, std::function<void(const QVariant&)> save) {
  captureScript_ = std::move(script);
  capture_ = std::move(save);
}
