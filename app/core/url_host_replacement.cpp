/*
 * Moves a URL to another address by filling an empty QUrl part by part, so whatever is not copied,
 * such as user info, is left out. Both inputs are parsed strictly, and each early exit returns the
 * URL exactly as given.
 */
#include "core/url_host_replacement.h"

#include <QUrl>
#include <QUrlQuery>

#include "base/app_logger.h"

namespace {

// Query items as a name-to-value map: each name once, where it first occurs, with its last value.
QList<std::pair<QString, QString>> queryMap(const QUrl& url) {
  QList<std::pair<QString, QString>> items;
  for (const auto& entry : QUrlQuery(url).queryItems()) {
    // A named pair, not a structured binding: clang before 16 cannot capture one.
    const QString& name = entry.first;
    // Updating in place keeps the first position: a=1&b=2&a=3 becomes a=3&b=2.
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&name](const auto& item) { return item.first == name; });
    if (found != items.end())
      found->second = entry.second;
    else
      items.append(entry);
  }
  return items;
}

}  // namespace

QString replaceUrlHost(const QString& url, const std::optional<QString>& apiBaseUrl) {
  if (url.isEmpty() || !apiBaseUrl || apiBaseUrl->isEmpty()) return url;
  const QUrl source(url, QUrl::StrictMode);
  const QUrl base(*apiBaseUrl, QUrl::StrictMode);
  for (const QUrl* parsed : {&source, &base}) {
    if (!parsed->isValid()) {
      appLog(QStringLiteral("URL解析失败: ") + parsed->errorString());
      return url;
    }
  }
  if (base.host().isEmpty()) return url;
  QUrl replaced;
  replaced.setScheme(base.scheme().isEmpty() ? source.scheme() : base.scheme());
  replaced.setHost(base.host());
  // port() is -1 when the base names none, and setPort takes that as no port; the source's own
  // port is not carried over.
  replaced.setPort(base.port());
  // The path stays percent-encoded on its way across, so an encoded slash inside a segment does
  // not become a separator.
  replaced.setPath(source.path(QUrl::FullyEncoded), QUrl::TolerantMode);
  const QList<std::pair<QString, QString>> items = queryMap(source);
  if (!items.isEmpty()) {
    QUrlQuery query;
    query.setQueryItems(items);
    replaced.setQuery(query);
  }
  if (!source.fragment().isEmpty())
    replaced.setFragment(source.fragment(QUrl::FullyEncoded), QUrl::TolerantMode);
  const QString result = replaced.toString(QUrl::FullyEncoded);
  // Only the two hosts are logged here, which keeps the path and query out of the log.
  if (result != url)
    appLog(QStringLiteral("URL已替换: ") + source.host() + QStringLiteral(" -> ") + base.host());
  return result;
}
