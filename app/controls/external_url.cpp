/*
 * Filters a link by strict parsing and by scheme before it reaches the opener, whose result is
 * dropped.
 */
#include "controls/external_url.h"

#include <QDesktopServices>

std::function<bool(const QUrl&)> defaultUrlOpener() {
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void openExternalUrl(const QString& link, const std::function<bool(const QUrl&)>& opener) {
  if (link.isEmpty()) return;
  const QUrl url(link, QUrl::StrictMode);
  // A relative address can be valid and still have no scheme, so both are tested.
  if (!url.isValid() || url.scheme().isEmpty()) return;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("mailto"))
    return;
  try {
    opener(url);
  } catch (...) {
  }
}
