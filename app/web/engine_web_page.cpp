/*
 * Connects a Qt WebEngine page to a set of optional callbacks, translating the engine's
 * navigation, loading and feature types before a callback sees them. Without a callback,
 * navigation is accepted, permissions are denied, and file choice and console messages go to the
 * base class. Permission requests pass through two stores, open questions in asking_ and settled
 * ones in answers_, so a question already open or answered is not put again. detach() drops the
 * callbacks and denies what is still open.
 */
#include "web/engine_web_page.h"

#include <QMetaEnum>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <optional>
#include <utility>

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
      // valueToKey() gives null for a value the enum does not name; fromLatin1() turns that into
      // an empty string.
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

std::optional<WebDevice> deviceOf(QWebEnginePage::Feature feature) {
  switch (feature) {
    case QWebEnginePage::MediaAudioCapture:
      return WebDevice::microphone;
    case QWebEnginePage::MediaVideoCapture:
      return WebDevice::camera;
    case QWebEnginePage::MediaAudioVideoCapture:
      return WebDevice::microphoneAndCamera;
    case QWebEnginePage::Notifications:
      return WebDevice::notifications;
    // Features without a counterpart, such as geolocation, are denied by the caller without a
    // question.
    default:
      return std::nullopt;
  }
}

}  // namespace

// A null profile selects the engine's default profile.
EngineWebPage::EngineWebPage(QWebEngineProfile* profile, WebViewOptions options, QObject* parent)
    : QWebEnginePage(profile ? profile : QWebEngineProfile::defaultProfile(), parent),
      options_(std::move(options)) {
  applyWebPagePolicy(*this);
  connectLoading();
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          &EngineWebPage::onPermissionRequested);
}

void EngineWebPage::detach() {
  // Callbacks go first: from here on new permission requests are denied, even where answers_ holds
  // a grant.
  options_ = {};
  // The set is emptied before the denials, so an answer that arrives later finds no open question
  // and is ignored.
  for (const Permission& permission : std::exchange(asking_, {}))
    setFeaturePermission(permission.origin, permission.feature, PermissionDeniedByUser);
}

void EngineWebPage::onPermissionRequested(const QUrl& origin, Feature feature) {
  const Permission permission{origin, feature};
  const std::optional<WebDevice> device = deviceOf(feature);
  if (!device || !options_.askPermission) return answerPermission(permission, false);
  // An earlier answer, grant or denial, is reused for as long as this page lives.
  if (const auto answer = answers_.constFind(permission); answer != answers_.cend())
    return answerPermission(permission, *answer);
  // A second request while the question is open gets its answer.
  if (asking_.contains(permission)) return;
  // Recorded before the question is put, because the callback may answer at once and the answer
  // counts only while the entry is here.
  asking_.insert(permission);
  // The answer may come after the page is destroyed; the guarded pointer is then null.
  QPointer<EngineWebPage> self(this);
  options_.askPermission(origin, *device, [self, permission](bool granted) {
    // Removing the entry also claims the answer: a second call, or one after detach(), removes
    // nothing and returns.
    if (!self || !self->asking_.remove(permission)) return;
    self->answers_.insert(permission, granted);
    self->answerPermission(permission, granted);
  });
}

void EngineWebPage::answerPermission(const Permission& permission, bool granted) {
  setFeaturePermission(permission.origin, permission.feature,
                       granted ? PermissionGrantedByUser : PermissionDeniedByUser);
}

void EngineWebPage::connectLoading() {
  connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // The callback is looked up at each signal, so detach() silences the reports without
    // disconnecting.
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
  // An empty path means no choice and must give an empty list, not a list with one empty name.
  return path.isEmpty() ? QStringList() : QStringList{path};
}

void EngineWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                             const QString& message, int lineNumber,
                                             const QString& sourceId) {
  if (!options_.consoleMessage)
    return QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
  // Only the text is passed on; level, line and source are left out.
  options_.consoleMessage(message);
}
