/*
 * Finds the network service behind the default route and edits its DNS list with the system's
 * command-line tools. updateSystemDns drives both directions: adding first writes the user's list
 * to the preference store as JSON and then sets the longer list, while restoring reads that entry,
 * sets it and removes it. Tool failures are kept apart from "nothing to do" all the way, because
 * the first yields false and the second true.
 */
#include "core/system_dns.h"

#include <QRegularExpression>

#include "base/json.h"
#include "platform/preferences_store.h"
#include "platform/system_tools.h"

namespace {

const QString kNetworksetup = QStringLiteral("/usr/sbin/networksetup");
const QString kRoute = QStringLiteral("/sbin/route");

QStringList lines(const QByteArray& output) { return QString::fromUtf8(output).split(u'\n'); }

}  // namespace

SystemDns::SystemDns(SystemTools& tools, PreferencesStore& preferences)
    : tools_(tools), preferences_(preferences) {}

SystemDns& SystemDns::instance() {
  static SystemDns dns(SystemTools::instance(), PreferencesStore::instance());
  return dns;
}

QCoro::Task<std::optional<QString>> SystemDns::defaultRouteService() const {
  const ServiceLookup lookup = co_await lookUpDefaultService();
  co_return lookup.service;
}

// Works in two steps: route names the interface of the default route, such as en0, and
// networksetup's service list then tells which service uses that device. The service name is what
// the DNS commands take.
QCoro::Task<SystemDns::ServiceLookup> SystemDns::lookUpDefaultService() const {
  const ServiceLookup failed{true, std::nullopt};
  // Left at its defaults: the tools answered, but there is no service. updateSystemDns treats this
  // as success, unlike failed.
  const ServiceLookup none;
  const QStringList routeArguments{QStringLiteral("-n"), QStringLiteral("get"),
                                   QStringLiteral("default")};
  const ToolResult route = co_await tools_.run(kRoute, routeArguments);
  if (!route.succeeded()) co_return failed;
  QString interfaceLine;
  for (const QString& line : lines(route.standardOutput))
    if (line.contains(QLatin1String("interface:"))) {
      interfaceLine = line.trimmed();
      break;
    }
  // "interface: en0" splits into two parts. When no such line was found, the empty text gives one
  // part and the lookup ends with no service.
  const QStringList parts = interfaceLine.split(u' ');
  if (parts.size() != 2) co_return none;
  const QString device = QStringLiteral("Device: ") + parts[1];

  const QStringList orderArguments{QStringLiteral("-listnetworkserviceorder")};
  const ToolResult order = co_await tools_.run(kNetworksetup, orderArguments);
  if (!order.succeeded()) co_return failed;
  // The digits in brackets pick out the name line and pass over the "(Hardware Port: ..." line of
  // the same block.
  static const QRegularExpression numbered(QStringLiteral("^\\(\\d+\\)\\s?(.*)$"));
  // Blank lines separate the services, so each block holds one service's name together with its
  // device.
  for (const QString& block :
       QString::fromUtf8(order.standardOutput).split(QStringLiteral("\n\n"))) {
    if (!block.contains(device)) continue;
    for (const QString& line : block.split(u'\n')) {
      // "(1) Wi-Fi Home": the name is everything after the order number, blanks included.
      const QRegularExpressionMatch match = numbered.match(line.trimmed());
      if (!match.hasMatch()) continue;
      const QString name = match.captured(1).trimmed();
      if (name.isEmpty()) co_return none;
      ServiceLookup found;
      found.service = name;
      co_return found;
    }
    co_return none;
  }
  co_return none;
}

QCoro::Task<std::optional<QStringList>> SystemDns::currentDnsServers(QString service) const {
  const QStringList arguments{QStringLiteral("-getdnsservers"), service};
  const ToolResult result = co_await tools_.run(kNetworksetup, arguments);
  if (!result.succeeded()) co_return std::nullopt;
  const QString output = QString::fromUtf8(result.standardOutput).trimmed();
  // With no servers set, networksetup prints a sentence instead of a list. It becomes an empty
  // list, which leaves the empty optional to mean a failed tool.
  if (output.startsWith(QLatin1String("There aren't any DNS Servers set on")))
    co_return QStringList();
  co_return output.split(u'\n');
}

std::optional<QStringList> SystemDns::rememberedOriginal() const {
  const std::optional<QString> stored =
      preferences_.getPreferenceString(QString::fromLatin1(kOriginalKey));
  if (!stored) return std::nullopt;
  const std::optional<Json> json = parseJson(stored->toStdString());
  // Text that is not a JSON array counts as nothing remembered. An empty array is different: it
  // says the user had no servers, and restoring it clears the list.
  if (!json || !json->is_array()) return std::nullopt;
  QStringList servers;
  for (const Json& server : *json)
    if (server.is_string()) servers.append(QString::fromStdString(server.get<std::string>()));
  return servers;
}

QCoro::Task<bool> SystemDns::setServers(QString service, QStringList servers) const {
  QStringList arguments{QStringLiteral("-setdnsservers"), service};
  // The command replaces the whole list, and networksetup expects the word "Empty" to clear it.
  if (servers.isEmpty())
    arguments.append(QStringLiteral("Empty"));
  else
    arguments.append(servers);
  co_return (co_await tools_.run(kNetworksetup, arguments)).succeeded();
}

// With a user list of [A], adding stores [A] and sets [A, kAddedServer]; restoring sets [A] and
// drops the entry. If the app's server is still listed from an earlier run, adding stores [A]
// again and changes nothing else.
QCoro::Task<bool> SystemDns::updateSystemDns(bool restore) {
  const ServiceLookup lookup = co_await lookUpDefaultService();
  if (lookup.failed) co_return false;
  const std::optional<QString> service = lookup.service;
  if (!service) co_return true;
  const QString added = QString::fromLatin1(kAddedServer);
  const QString key = QString::fromLatin1(kOriginalKey);

  if (restore) {
    const std::optional<QStringList> original = rememberedOriginal();
    if (!original) co_return true;
    // The entry is removed only after the list was set, so a failed restore can be tried again
    // with the same data.
    if (!co_await setServers(*service, *original)) co_return false;
    co_await preferences_.removePreference(key);
    co_return true;
  }

  const std::optional<QStringList> current = co_await currentDnsServers(*service);
  if (!current) co_return false;
  // The app's own server is never remembered as one of the user's.
  QStringList original = *current;
  original.removeAll(added);
  Json list = Json::array();
  for (const QString& server : original) list.push_back(server);
  // Without a place to remember the user's list, the list is left alone.
  if (!co_await preferences_.setPreferenceString(key, QString::fromStdString(list.dump())))
    co_return false;
  // Tested after storing, so that a later restore has a list to go back to even when the server
  // was already there.
  if (current->contains(added)) co_return true;
  // Appended at the end, so the user's servers keep their order and stay in front.
  const QStringList servers = *current + QStringList{added};
  co_return co_await setServers(*service, servers);
}
