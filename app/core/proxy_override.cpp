/*
 * Answers Qt's proxy queries by judging the URL against the current route.
 */
#include "core/proxy_override.h"

#include <QNetworkProxy>

#include "base/app_logger.h"

QString findProxyForUrl(const QUrl& url, const ProxyRoute& route) {
  // Only this exact host text matches; the name localhost goes on to the running check.
  if (url.host() == QLatin1String("127.0.0.1")) return QStringLiteral("DIRECT");
  appLog(QStringLiteral("find ") + url.toString() + QStringLiteral(" proxy:") +
         (route.running ? QStringLiteral("true") : QStringLiteral("false")));
  if (!route.running) return QStringLiteral("DIRECT");
  return QStringLiteral("PROXY localhost:") + QString::number(route.mixedPort);
}

ProxyOverride::ProxyOverride(RouteSource route) : route_(std::move(route)) {}

void ProxyOverride::install(RouteSource route) {
  // Qt takes ownership of the factory.
  QNetworkProxyFactory::setApplicationProxyFactory(new ProxyOverride(std::move(route)));
}

QList<QNetworkProxy> ProxyOverride::queryProxy(const QNetworkProxyQuery& query) {
  // An empty source gives the default route, which is not running, so the answer is direct. One
  // copy serves both decision and port, so the two cannot disagree.
  const ProxyRoute route = route_ ? route_() : ProxyRoute{};
  if (findProxyForUrl(query.url(), route) == QLatin1String("DIRECT"))
    return {QNetworkProxy(QNetworkProxy::NoProxy)};
  return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("localhost"),
                        quint16(route.mixedPort))};
}
