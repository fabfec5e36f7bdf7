/*
 * Opens links from text, handing a URL to the opener only when isOpenableLink accepts it.
 */
#include "pages/proxy/external_link.h"

#include <QDesktopServices>

#include "controls/content_links.h"
#include "l10n/message_catalogue.h"

bool openWithPlatform(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool openExternalLink(const QString& text, const UrlOpener& open) {
  if (text.isEmpty()) return false;
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  // The result is false for a refused link as well as a failed opener, and openBannerLink shows
  // the same message for both.
  return isOpenableLink(url) && open(url);
}

void openBannerLink(const QString& link, const std::function<void(QString)>& showError,
                    const UrlOpener& open) {
  if (!openExternalLink(link, open)) showError(appMessages().unableToOpenLink());
}
