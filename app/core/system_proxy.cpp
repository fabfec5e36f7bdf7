/*
 * Switches the macOS proxy settings of the enabled network services through networksetup. Setting
 * and clearing both list the services first, then build a batch of commands per service and hand
 * it to runAll, which runs the batch in parallel. Services are handled one after another, and a
 * failure on one makes the result false without stopping the rest. Clearing first asks for each
 * setting and turns off only those that point at this machine and the given port.
 */
#include "core/system_proxy.h"

#include <QCoroTask>
#include <vector>

#include "platform/system_tools.h"

namespace {

const QString kNetworksetup = QStringLiteral("/usr/sbin/networksetup");
const QString kLoopback = QStringLiteral("127.0.0.1");

// The networksetup options for one kind of proxy: get prints the setting, setState turns it on or
// off, and set stores server and port.
struct ProxyKind {
  const char* get;
  const char* setState;
  const char* set;
};

constexpr ProxyKind kProxyKinds[] = {
    {"-getwebproxy", "-setwebproxystate", "-setwebproxy"},
    {"-getsecurewebproxy", "-setsecurewebproxystate", "-setsecurewebproxy"},
    {"-getsocksfirewallproxy", "-setsocksfirewallproxystate", "-setsocksfirewallproxy"},
};

// "Enabled: Yes / Server: 127.0.0.1 / Port: 7892" as networksetup prints a proxy setting.
bool settingPointsAt(const QByteArray& output, int port) {
  // All three lines must be present, and whole lines are compared: for port 7892, "Port: 78920"
  // does not match, nor does a setting that is switched off.
  bool enabled = false, server = false, samePort = false;
  for (const QByteArray& raw : output.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line == QLatin1String("Enabled: Yes")) enabled = true;
    if (line == QStringLiteral("Server: ") + kLoopback) server = true;
    if (line == QStringLiteral("Port: ") + QString::number(port)) samePort = true;
  }
  return enabled && server && samePort;
}

}  // namespace

SystemProxy::SystemProxy(SystemTools& tools) : tools_(tools) {}

SystemProxy& SystemProxy::instance() {
  static SystemProxy proxy(SystemTools::instance());
  return proxy;
}

QCoro::Task<QStringList> SystemProxy::listNetworkServices() const {
  const QStringList arguments{QStringLiteral("-listallnetworkservices")};
  const ToolResult result = co_await tools_.run(kNetworksetup, arguments);
  QStringList services;
  // A failed tool and a machine without enabled services look the same to the callers, which both
  // return false on an empty list.
  if (!result.succeeded()) co_return services;
  for (const QByteArray& line : result.standardOutput.split('\n')) {
    // The header line and disabled services carry an asterisk.
    if (line.isEmpty() || line.contains('*')) continue;
    services.append(QString::fromUtf8(line));
  }
  co_return services;
}

// Takes the list by value, so the arguments stay alive in the coroutine while the commands run.
QCoro::Task<bool> SystemProxy::runAll(QList<QStringList> runs) const {
  // Tasks start at once, so the runs go together; then all are awaited.
  std::vector<QCoro::Task<ToolResult>> started;
  started.reserve(size_t(runs.size()));
  for (const QStringList& arguments : runs) started.push_back(tools_.run(kNetworksetup, arguments));
  bool ok = true;
  // The wait stands left of &&, so every command is awaited even after one has failed; the other
  // way round, the rest would be skipped.
  for (auto& run : started) ok = (co_await run).succeeded() && ok;
  co_return ok;
}

QCoro::Task<bool> SystemProxy::setSystemProxy(int port, QStringList bypassDomains) {
  const QStringList services = co_await listNetworkServices();
  if (services.isEmpty()) co_return false;
  const QString portText = QString::number(port);
  bool ok = true;
  // Each service gets seven commands: two for each of the three proxy kinds and one for the bypass
  // list.
  for (const QString& service : services) {
    QList<QStringList> runs;
    for (const ProxyKind& kind : kProxyKinds) {
      runs.append({QString::fromLatin1(kind.setState), service, QStringLiteral("on")});
      runs.append({QString::fromLatin1(kind.set), service, kLoopback, portText});
    }
    runs.append({QStringLiteral("-setproxybypassdomains"), service, bypassDomains.join(u',')});
    // The batch comes before ok in the expression, so a service is still set up after an earlier
    // one failed.
    ok = co_await runAll(runs) && ok;
  }
  co_return ok;
}

QCoro::Task<bool> SystemProxy::pointsAtPort(QString getCommand, QString service, int port) const {
  const QStringList arguments{getCommand, service};
  const ToolResult result = co_await tools_.run(kNetworksetup, arguments);
  // A query that fails counts as "not ours", so clearing leaves that setting alone.
  co_return result.succeeded() && settingPointsAt(result.standardOutput, port);
}

// If the web proxy points at this machine and port but the SOCKS proxy points elsewhere, only the
// web proxy is switched off and the other program's setting stays.
QCoro::Task<bool> SystemProxy::clearSystemProxy(int port) {
  const QStringList services = co_await listNetworkServices();
  if (services.isEmpty()) co_return false;
  bool ok = true;
  for (const QString& service : services) {
    QList<QStringList> runs;
    for (const ProxyKind& kind : kProxyKinds)
      if (co_await pointsAtPort(QString::fromLatin1(kind.get), service, port))
        runs.append({QString::fromLatin1(kind.setState), service, QStringLiteral("off")});
    // Skipping keeps ok unchanged, so a call that finds nothing to clear still succeeds, and the
    // bypass list is touched only where a proxy was ours.
    if (runs.isEmpty()) continue;  // nothing of ours on this service
    runs.append({QStringLiteral("-setproxybypassdomains"), service, QString()});
    ok = co_await runAll(runs) && ok;
  }
  co_return ok;
}
