/*
 * Accepts links by scheme, ignoring case: http and https need a host, and mailto, for links only,
 * needs a path.
 */
#include "controls/content_links.h"

namespace {

bool isWeb(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

bool isOpenableLink(const QUrl& link) {
  if (!link.isValid()) return false;
  // A bare "mailto:" is refused.
  if (link.scheme().toLower() == QLatin1String("mailto")) return !link.path().isEmpty();
  return isWeb(link);
}

bool isLoadableImage(const QUrl& source) { return source.isValid() && isWeb(source); }
