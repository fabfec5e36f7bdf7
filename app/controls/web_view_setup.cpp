/*
 * Restricts an embedded page through its settings and through handlers that turn down its
 * requests, and sorts out addresses by scheme. The setup belongs to one page, so it has to be
 * applied to each page made.
 */
#include "controls/web_view_setup.h"

#include <QUrl>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>

void applyWebViewSetup(QWebEnginePage& page) {
  QWebEngineSettings* settings = page.settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  // The page is sender and context alike, so the connection ends with it and the captured
  // reference stays valid.
  QObject::connect(&page, &QWebEnginePage::featurePermissionRequested, &page,
                   [&page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page.setFeaturePermission(origin, feature,
                                               QWebEnginePage::PermissionDeniedByUser);
                   });
  // Rejecting answers the request explicitly.
  QObject::connect(&page, &QWebEnginePage::fileSystemAccessRequested, &page,
                   [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

// Only the scheme counts; an address without one, such as a relative one, gives false.
bool isRefusedWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("javascript");
}
