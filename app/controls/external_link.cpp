/*
 * Checks a link's text and passes it to a replaceable opener. The result tells a caller whether it
 * opened, and the banner variant turns false into an error message.
 */
#include "controls/external_link.h"

#include <QDesktopServices>

#include "controls/content_links.h"
#include "l10n/message_catalogue.h"

bool openWithPlatform(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool openExternalLink(const QString& text, const UrlOpener& open) {
  if (text.isEmpty()) return false;
  // Strict parsing corrects nothing, so surrounding whitespace is cut first.
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!isOpenableLink(url)) return false;
  try {
    return open(url);
  } catch (...) {
    return false;  // an opener that fails is a link that did not open
  }
}

void openBannerLink(const QString& link, const std::function<void(QString)>& showError,
                    const UrlOpener& open) {
  if (!openExternalLink(link, open)) showError(appMessages().unableToOpenLink());
}
