/*
 * Switches the macOS system proxy on and off for each enabled network service by running
 * networksetup. Switching on reads a service's current settings, stores them in the preferences
 * and only then points its proxies at the loopback address. Switching off reads the settings
 * again, puts back those that are still the app's and drops the record of each service that was
 * fully restored. Both directions tell the app's settings from the user's by address and port, so
 * the port recorded with the kept settings matters as much as the settings themselves.
 */
#include "core/networksetup_system_proxy.h"

#include <vector>

#include "core/private/kept_settings.h"
#include "platform/preferences_store.h"
#include "platform/system_tools.h"

namespace {

const QString kNetworksetup = QString::fromLatin1(NetworksetupSystemProxy::kProgram);
const QString kLoopback = QStringLiteral("127.0.0.1");

// One row ties the three networksetup options of a proxy kind to the field that holds its setting,
// so reading, keeping, switching on and restoring all walk the same table.
struct ProxyKind {
  const char* get;
  const char* setState;
  const char* set;
  ManualProxySetting KeptServiceProxy::*setting;
};

constexpr ProxyKind kProxyKinds[] = {
    {"-getwebproxy", "-setwebproxystate", "-setwebproxy", &KeptServiceProxy::web},
    {"-getsecurewebproxy", "-setsecurewebproxystate", "-setsecurewebproxy",
     &KeptServiceProxy::secureWeb},
    {"-getsocksfirewallproxy", "-setsocksfirewallproxystate", "-setsocksfirewallproxy",
     &KeptServiceProxy::socks},
};

// "Enabled: Yes / Server: 127.0.0.1 / Port: 7892" as networksetup prints a proxy setting.
ManualProxySetting parseSetting(const QByteArray& output) {
  ManualProxySetting setting;
  for (const QByteArray& raw : output.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    // Takes everything after the first ": ", so "Server: ::1" gives "::1" with its colons intact.
    const QString value = line.section(QStringLiteral(": "), 1).trimmed();
    // The test is for the start of the line because networksetup also prints "Authenticated Proxy
    // Enabled:", which must not count.
    if (line.startsWith(QLatin1String("Enabled:")))
      setting.enabled = value == QLatin1String("Yes");
    else if (line.startsWith(QLatin1String("Server:")))
      setting.server = value;
    else if (line.startsWith(QLatin1String("Port:")))
      setting.port = value.toInt();
  }
  return setting;
}

// One domain a line, or the sentence saying there are none.
QStringList parseBypass(const QByteArray& output) {
  QStringList domains;
  for (const QByteArray& raw : output.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1String("There aren't any"))) continue;
    domains.append(line);
  }
  return domains;
}

bool isTheAppsOwn(const ManualProxySetting& setting, const QList<int>& ports) {
  // All three must hold: a loopback proxy on a foreign port, or one that is switched off, counts
  // as the user's.
  return setting.enabled && setting.server == kLoopback && ports.contains(setting.port);
}

// The ports at which the app's own settings are recognised.
QList<int> appPorts(int port, const std::optional<KeptServiceProxy>& kept) {
  // If the app moved from port 7890 to 7892, settings still at 7890 are recognised through the
  // record and not mistaken for the user's.
  QList<int> ports{port};
  if (kept && kept->appPort != port) ports.append(kept->appPort);
  return ports;
}

// What to keep before switching on: the service's settings now, except those that are already
// the app's, for which the earlier record holds the user's (or, without one, "off").
KeptServiceProxy keptBeforeSwitchingOn(const std::optional<KeptServiceProxy>& earlier,
                                       const KeptServiceProxy& current, int port) {
  const QList<int> ports = appPorts(port, earlier);
  KeptServiceProxy kept;
  kept.appPort = port;
  bool anyOwn = false;
  for (const ProxyKind& kind : kProxyKinds) {
    const ManualProxySetting& now = current.*kind.setting;
    if (!isTheAppsOwn(now, ports)) {
      kept.*kind.setting = now;
      continue;
    }
    anyOwn = true;
    kept.*kind.setting = earlier ? (*earlier).*kind.setting : ManualProxySetting{};
  }
  // A bypass list bears no sign of who set it, so it is judged by the proxies: if one of them is
  // the app's, the list is taken for the app's too and the earlier record's is kept.
  kept.bypassDomains = anyOwn && earlier ? earlier->bypassDomains : current.bypassDomains;
  return kept;
}

// The runs that switch one service off: first the kept hosts, then the states and the bypass
// list (setting a host turns its proxy on).
struct RestoreRuns {
  QList<QStringList> hosts;
  QList<QStringList> states;
};

RestoreRuns restoreRuns(const QString& service, const std::optional<KeptServiceProxy>& kept,
                        const KeptServiceProxy& current, int port) {
  const QList<int> ports = appPorts(port, kept);
  RestoreRuns runs;
  for (const ProxyKind& kind : kProxyKinds) {
    // A proxy the user changed or switched off in the meantime is left alone.
    if (!isTheAppsOwn(current.*kind.setting, ports)) continue;
    const ManualProxySetting original = kept ? (*kept).*kind.setting : ManualProxySetting{};
    // With no earlier host there is nothing to set back, so the proxy is merely switched off.
    if (!original.server.isEmpty())
      runs.hosts.append({QString::fromLatin1(kind.set), service, original.server,
                         QString::number(original.port)});
    runs.states.append({QString::fromLatin1(kind.setState), service,
                        original.enabled ? QStringLiteral("on") : QStringLiteral("off")});
  }
  // The list is put back only together with at least one proxy, and only from a record; otherwise
  // the current one stays.
  if (kept && !runs.states.isEmpty()) {
    QStringList bypass{QStringLiteral("-setproxybypassdomains"), service};
    // networksetup clears the list when given the word "Empty".
    if (kept->bypassDomains.isEmpty())
      bypass.append(QStringLiteral("Empty"));
    else
      bypass.append(kept->bypassDomains);
    runs.states.append(bypass);
  }
  return runs;
}

std::optional<KeptServiceProxy> keptFor(const QMap<QString, KeptServiceProxy>& kept,
                                        const QString& service) {
  const auto found = kept.constFind(service);
  if (found == kept.constEnd()) return std::nullopt;
  return *found;
}

}  // namespace

NetworksetupSystemProxy::NetworksetupSystemProxy(SystemTools& tools, PreferencesStore& preferences)
    : tools_(tools), preferences_(preferences) {}

QCoro::Task<QStringList> NetworksetupSystemProxy::listNetworkServices() const {
  const QStringList arguments{QStringLiteral("-listallnetworkservices")};
  const ToolResult result = co_await tools_.run(kNetworksetup, arguments);
  QStringList services;
  // A failed run gives an empty list, which both callers report as a failure.
  if (!result.succeeded()) co_return services;
  for (const QByteArray& line : result.standardOutput.split('\n')) {
    // The header line and disabled services carry an asterisk.
    if (line.isEmpty() || line.contains('*')) continue;
    services.append(QString::fromUtf8(line));
  }
  co_return services;
}

QCoro::Task<std::optional<KeptServiceProxy>> NetworksetupSystemProxy::readService(
    QString service, bool withBypass) const {
  // The commands are started together and awaited in the same order, so the index below tells
  // which output belongs to which proxy kind; the bypass list, if asked for, comes last.
  std::vector<QCoro::Task<ToolResult>> started;
  for (const ProxyKind& kind : kProxyKinds)
    started.push_back(
        tools_.run(kNetworksetup, QStringList{QString::fromLatin1(kind.get), service}));
  if (withBypass)
    started.push_back(
        tools_.run(kNetworksetup, QStringList{QStringLiteral("-getproxybypassdomains"), service}));
  KeptServiceProxy current;
  bool ok = true;
  for (size_t i = 0; i < started.size(); ++i) {
    const ToolResult result = co_await started[i];
    ok = result.succeeded() && ok;
    if (i < std::size(kProxyKinds))
      current.*kProxyKinds[i].setting = parseSetting(result.standardOutput);
    else
      current.bypassDomains = parseBypass(result.standardOutput);
  }
  // One failed command discards the whole reading, since a half-read service could be recorded
  // with defaults in place of the user's settings.
  if (!ok) co_return std::nullopt;
  co_return current;
}

QCoro::Task<bool> NetworksetupSystemProxy::runAll(QList<QStringList> runs) const {
  // Tasks start at once, so the runs go together; then all are awaited.
  std::vector<QCoro::Task<ToolResult>> started;
  started.reserve(size_t(runs.size()));
  for (const QStringList& arguments : runs) started.push_back(tools_.run(kNetworksetup, arguments));
  bool ok = true;
  // The await stands left of the && so that one failure does not skip waiting for the remaining
  // runs.
  for (auto& run : started) ok = (co_await run).succeeded() && ok;
  co_return ok;
}

NetworksetupSystemProxy::KeptServices NetworksetupSystemProxy::keptServices() const {
  return readKeptSettings<KeptServices>(preferences_, QString::fromLatin1(kOriginalKey))
      .value_or(KeptServices());
}

QCoro::Task<bool> NetworksetupSystemProxy::storeKept(KeptServices kept) {
  std::optional<KeptServices> record;
  // An empty map is handed on as an absent value, not as an empty record.
  if (!kept.isEmpty()) record = std::move(kept);
  return storeKeptSettings(preferences_, QString::fromLatin1(kOriginalKey), std::move(record));
}

QCoro::Task<bool> NetworksetupSystemProxy::setSystemProxy(int port, QStringList bypassDomains) {
  const QStringList services = co_await listNetworkServices();
  if (services.isEmpty()) co_return false;
  // `before` stays untouched for lookups and for telling later whether anything needs storing.
  const KeptServices before = keptServices();
  KeptServices kept = before;
  QStringList readable;
  bool ok = true;
  for (const QString& service : services) {
    const std::optional<KeptServiceProxy> current = co_await readService(service, true);
    // A service that cannot be read is not switched either, because its settings could not be
    // kept; the others go on and the result is false.
    if (!current) {
      ok = false;
      continue;
    }
    kept.insert(service, keptBeforeSwitchingOn(keptFor(before, service), *current, port));
    readable.append(service);
  }
  // Nothing changes unless the user's own settings are safely kept first.
  if (kept != before) {
    const bool stored = co_await storeKept(kept);
    if (!stored) co_return false;
  }
  const QString portText = QString::number(port);
  for (const QString& service : readable) {
    // Services are handled one after another, while the runs of a single service go out together.
    QList<QStringList> runs;
    for (const ProxyKind& kind : kProxyKinds) {
      runs.append({QString::fromLatin1(kind.setState), service, QStringLiteral("on")});
      runs.append({QString::fromLatin1(kind.set), service, kLoopback, portText});
    }
    runs.append({QStringLiteral("-setproxybypassdomains"), service, bypassDomains.join(u',')});
    ok = co_await runAll(runs) && ok;
  }
  co_return ok;
}

QCoro::Task<bool> NetworksetupSystemProxy::clearSystemProxy(int port) {
  const QStringList services = co_await listNetworkServices();
  if (services.isEmpty()) co_return false;
  const KeptServices before = keptServices();
  KeptServices kept = before;
  bool ok = true;
  for (const QString& service : services) {
    // The bypass list is not read, as the decision what to restore rests on the proxies alone.
    const std::optional<KeptServiceProxy> current = co_await readService(service, false);
    if (!current) {
      ok = false;
      continue;
    }
    const RestoreRuns runs = restoreRuns(service, keptFor(before, service), *current, port);
    bool restored = co_await runAll(runs.hosts);
    // The states run even if a host failed. A service with nothing to undo has no runs, counts as
    // restored and loses its record.
    restored = co_await runAll(runs.states) && restored;
    // A record whose settings could not all be put back stays for the next switch-off.
    if (restored)
      kept.remove(service);
    else
      ok = false;
  }
  // Records of services that are not listed at the moment are still in the map and are stored
  // again with the rest.
  if (kept != before) {
    const bool stored = co_await storeKept(kept);
    ok = stored && ok;
  }
  co_return ok;
}
