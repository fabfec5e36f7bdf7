#include "web/engine_web_page.h"

#include <QMetaEnum>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "web/web_page_policy.h"

namespace {

WebNavigation navigationOf(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
      return WebNavigation::linkClicked;
    case QWebEnginePage::NavigationTypeTyped:
      return WebNavigation::typed;
    case QWebEnginePage::NavigationTypeFormSubmitted:
      return WebNavigation::formSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
      return WebNavigation::backForward;
    case QWebEnginePage::NavigationTypeReload:
      return WebNavigation::reload;
    case QWebEnginePage::NavigationTypeRedirect:
      return WebNavigation::redirect;
    default:
      return WebNavigation::other;
  }
}

WebLoading loadingOf(const QWebEngineLoadingInfo& info) {
  WebLoading loading;
  loading.url = info.url();
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      loading.status = WebLoading::Status::started;
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      loading.status = WebLoading::Status::succeeded;
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      loading.status = WebLoading::Status::failed;
      loading.errorDomain = QString::fromLatin1(
          QMetaEnum::fromType<QWebEngineLoadingInfo::ErrorDomain>().valueToKey(info.errorDomain()));
      loading.errorText = info.errorString();
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      loading.status = WebLoading::Status::stopped;
      break;
  }
  return loading;
}

}  // namespace

EngineWebPage::EngineWebPage(QWebEngineProfile* profile, WebViewOptions options, QObject* parent)
    : QWebEnginePage(profile ? profile : QWebEngineProfile::defaultProfile(), parent),
      options_(std::move(options)) {
  applyWebPagePolicy(*this);
  connectLoading();
}

void EngineWebPage::connectLoading() {
  connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (options_.loadingChanged) options_.loadingChanged(loadingOf(info));
  });
  connect(this, &QWebEnginePage::loadProgress, this, [this](int percent) {
    if (options_.loadProgress) options_.loadProgress(percent);
  });
}

bool EngineWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                            bool isMainFrame) {
  if (!options_.acceptNavigation) return true;
  return options_.acceptNavigation(url, navigationOf(type), isMainFrame);
}

QStringList EngineWebPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                                       const QStringList& acceptedMimeTypes) {
  if (!options_.chooseFile) return QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
  const QString path = options_.chooseFile(QWebEngineView::forPage(this));
  return path.isEmpty() ? QStringList() : QStringList{path};
}

void EngineWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                             const QString& message, int lineNumber,
                                             const QString& sourceId) {
  if (!options_.consoleMessage)
    return QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
  options_.consoleMessage(message);
}
