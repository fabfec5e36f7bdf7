#pragma once

#include <QNetworkProxyFactory>
#include <QString>
#include <QUrl>
#include <functional>

// Whether the proxy runs and its mixed port, read anew for every request.
struct ProxyRoute {
  bool running = false;
  int mixedPort = 7892;
};

// The proxy directive for a request: "DIRECT", or "PROXY localhost:<port>" while the proxy
// runs. The loopback address 127.0.0.1 is always direct.
QString findProxyForUrl(const QUrl& url, const ProxyRoute& route);

// Routes every HTTP client of the process through the app's own core while it runs. Installed
// once at start as the application proxy factory; certificate checks stay as the platform does.
class ProxyOverride : public QNetworkProxyFactory {
 public:
  using RouteSource = std::function<ProxyRoute()>;

  explicit ProxyOverride(RouteSource route);

  static void install(RouteSource route);

  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

 private:
  RouteSource route_;
};
