#include "controls/web_view_setup.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>

void applyWebViewSafety(QWebEnginePage& page) {
  auto* settings = page.settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  QObject::connect(&page, &QWebEnginePage::featurePermissionRequested, &page,
                   [&page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page.setFeaturePermission(origin, feature,
                                               QWebEnginePage::PermissionDeniedByUser);
                   });
}
