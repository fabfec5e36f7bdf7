/*
 * Looks for the code in the fragment first and then in the query of the link.
 */
#include "pages/account/invite_code.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

std::optional<QString> nonEmpty(const QString& code) {
  if (code.isEmpty()) return std::nullopt;
  return code;
}

}  // namespace

std::optional<QString> parseInviteCode(const QString& text) {
  if (text.contains(u'#')) {
    // "x/#/register?code=AB" gives the part "/register?code=AB" and from it the query "code=AB".
    // An empty or missing code here does not end the search: the link's own query is tried next.
    const QStringList parts = text.split(u'#');
    if (parts.size() >= 2 && parts.at(1).contains(u'?')) {
      const QStringList pieces = parts.at(1).split(u'?');
      const QUrlQuery query(pieces.at(1));
      const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
      if (!code.isEmpty()) return code;
    }
  }
  const QUrl url(text);
  if (!url.isValid()) return std::nullopt;
  // A missing item reads as an empty string, which nonEmpty() turns into none.
  return nonEmpty(QUrlQuery(url).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded));
}
