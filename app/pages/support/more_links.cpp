/*
 * Holds the rules for the published links: which are listed, how the document is read, how many
 * columns fit and which addresses may open.
 */
#include "pages/support/more_links.h"

#include <QUrl>

QList<MoreLink> MoreLinkGroup::listedLinks() const {
  QList<MoreLink> listed;
  for (const MoreLink& link : list)
    if (link.needConnected) listed.append(link);
  return listed;
}

std::optional<MoreLinksConfig> moreLinksConfigOf(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  try {
    return json.get<MoreLinksConfig>();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

int moreLinkColumns(int width) {
  if (width > 1200) return 8;
  if (width > 900) return 7;
  if (width > 600) return 5;
  if (width > 380) return 4;
  return 3;
}

bool isOpenableMoreLink(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  // A mailto address has no host, so its path, the recipient, is checked instead.
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}
