/*
 * Switches a set of fixed host entries in the Clash patch on and off. enable takes the entries
 * from the remote configuration or, if it lists none, resolves the proxy server names over
 * DNS-over-HTTPS. It stores in the preferences what it wrote and which user entries it displaced,
 * and disable works from that record to undo the change. Both publish the new settings first, then
 * update the record, and finally restart the core and refresh the profile.
 */
#include "panel/campus_mode.h"

#include <QHostAddress>
#include <QRegularExpression>

#include "base/task_race.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/cancel_token.h"
#include "panel/panel_error.h"
#include "platform/preferences_store.h"

namespace {

constexpr qsizetype kBatchSize = 15;

[[noreturn]] void failWith(const QString& text) {
  throw PanelError(QStringLiteral("Exception: ") + text);
}

// Asks one resolver for a name and returns the first usable IPv4 address. Other record types in
// the answer, such as the CNAME entries of an alias chain, are skipped.
QCoro::Task<std::optional<QString>> queryA(DohQuery query, QString name,
                                           std::shared_ptr<CancelToken> token) {
  HttpRequest request = HttpRequest::get(
      query.endpoint,
      {{QStringLiteral("name"), name}, {QStringLiteral("type"), QStringLiteral("A")}});
  request.acceptAnyStatus = true;
  request.cancelToken = token;
  if (query.withAccept) request.headers.emplaceBack("accept", "application/dns-json");
  const HttpAnswer answer = co_await query.send(std::move(request));
  // Another resolver may have won during the wait, in which case this answer is no longer wanted.
  if (token->isCancelled() || answer.status != 200) co_return std::nullopt;
  Json body = answer.body;
  // The JSON may arrive as unparsed text. If parsing fails, the null value is turned away by the
  // object test below.
  if (body.is_string()) body = parseJson(body.get<std::string>()).value_or(Json());
  if (!body.is_object() || !body.contains("Answer") || !body["Answer"].is_array())
    co_return std::nullopt;
  for (const Json& record : body["Answer"]) {
    if (!record.is_object() || record.value("type", Json()) != Json(1)) continue;
    const Json data = record.value("data", Json());
    if (!data.is_string()) continue;
    const QString address = QString::fromStdString(data.get<std::string>()).trimmed();
    // isIpAddressText also accepts IPv6, so the colon test narrows the result to IPv4.
    if (isIpAddressText(address) && !address.contains(u':')) co_return address;
  }
  co_return std::nullopt;
}

using HostRecord = QMap<QString, QString>;

// A missing or malformed member gives an empty record and non-text values are skipped, so a
// damaged preference counts as nothing recorded.
HostRecord recordOf(const Json& json, const char* member) {
  HostRecord record;
  if (!json.is_object() || !json.contains(member) || !(*json.find(member)).is_object())
    return record;
  for (const auto& [host, address] : json[member].items())
    if (address.is_string())
      record.insert(QString::fromStdString(host),
                    QString::fromStdString(address.get<std::string>()));
  return record;
}

Json jsonOf(const HostRecord& record) {
  Json json = Json::object();
  for (auto it = record.cbegin(); it != record.cend(); ++it)
    json[it.key().toStdString()] = it.value().toStdString();
  return json;
}

}  // namespace

// Each line is an address, exactly one space and a host name; the result maps name to address. Two
// spaces split into three parts, so such a line is skipped. If a name occurs twice, the later line
// wins.
QMap<QString, QString> campusHostMap(const QStringList& lines) {
  QMap<QString, QString> map;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList parts = line.split(u' ');
    if (parts.size() != 2 || !isIpAddressText(parts[0])) continue;
    map.insert(parts[1], parts[0]);
  }
  return map;
}

// Checks the shape only: an octet of 999 passes here and is rejected by isIpAddressText.
bool isIpv4Text(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
  return pattern.match(text).hasMatch();
}

bool isIpAddressText(const QString& text) {
  if (isIpv4Text(text)) {
    for (const QStringView part : QStringView(text).split(u'.'))
      if (part.toInt() > 255) return false;
    return true;
  }
  QHostAddress address;
  return text.contains(u':') && address.setAddress(text) &&
         address.protocol() == QAbstractSocket::IPv6Protocol;
}

QStringList serverDomainsOf(const Json& proxies) {
  QStringList names;
  if (!proxies.is_array()) return names;
  for (const Json& proxy : proxies) {
    if (!proxy.is_object()) continue;
    const Json server = proxy.value("server", Json());
    if (!server.is_string()) continue;
    QString name = QString::fromStdString(server.get<std::string>()).trimmed();
    // Removes one pair of matching quotes. The size test keeps a lone quote from counting as both
    // ends.
    if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'\'')) &&
        name.back() == name.front())
      name = name.mid(1, name.size() - 2).trimmed();
    // Addresses need no lookup, so dotted IPv4 shapes and names with a colon, as in IPv6, are left
    // out.
    if (name.isEmpty() || isIpv4Text(name) || (name.contains(u':') && name.size() > 2)) continue;
    if (!names.contains(name)) names << name;
  }
  return names;
}

QCoro::Task<std::optional<QString>> resolveDomainRaced(QString name, QList<DohQuery> resolvers) {
  if (name.trimmed().isEmpty()) co_return std::nullopt;
  // The token belongs to this name alone: the first address found cancels its slower queries
  // without touching other names.
  const auto token = std::make_shared<CancelToken>();
  std::vector<QCoro::Task<std::optional<QString>>> queries;
  for (const DohQuery& resolver : resolvers) queries.push_back(queryA(resolver, name, token));
  const std::optional<QString> address = co_await firstResult<QString>(std::move(queries));
  if (address) token->cancel(QStringLiteral("DNS 查询已完成"));
  co_return address;
}

QCoro::Task<QMap<QString, QString>> resolveDomainsInBatches(QStringList names,
                                                            QList<DohQuery> resolvers) {
  QMap<QString, QString> map;
  // With a batch size of 15, 40 names run as 15, 15 and 10. A batch must finish before the next
  // starts, which bounds how many names are looked up at once.
  for (qsizetype start = 0; start < names.size(); start += kBatchSize) {
    const QStringList batch = names.mid(start, kBatchSize);
    std::vector<QCoro::Task<std::optional<QString>>> lookups;
    // The whole batch is started before the first wait below, so its lookups overlap although they
    // are collected in order.
    for (const QString& name : batch) lookups.push_back(resolveDomainRaced(name, resolvers));
    for (qsizetype i = 0; i < batch.size(); ++i) {
      std::optional<QString> address;
      // A failed lookup costs only its own name; the rest of the batch is still collected.
      try {
        address = co_await std::move(lookups[size_t(i)]);
      } catch (const std::exception&) {
        address.reset();
      }
      if (address) map.insert(batch[i], *address);
    }
  }
  co_return map;
}

CampusMode::CampusMode(ProviderContainer& container, ApiHostResolver& resolver,
                       PreferencesStore& preferences, Services services, QList<DohQuery> resolvers)
    : container_(container),
      resolver_(resolver),
      preferences_(preferences),
      services_(std::move(services)),
      resolvers_(std::move(resolvers)) {}

// Both settings are needed: host entries in use and the DNS override that goes with them.
bool CampusMode::isOn() {
  return container_.read(patchClashConfigProvider).dns.useHosts &&
         container_.read(overrideDnsProvider);
}

Json CampusMode::storedRecord() const {
  const std::optional<QString> text =
      preferences_.getPreferenceString(QString::fromLatin1(kAddedHostsKey));
  return parseJson(text.value_or(QString()).toStdString()).value_or(Json());
}

QCoro::Task<QMap<QString, QString>> CampusMode::hostsToAdd() {
  // A failed load throws here, even though the lookups below could work without a configuration.
  co_await resolver_.loadRemoteConfig();
  const std::optional<RemoteConfig>& config = resolver_.currentRemoteConfig();
  QMap<QString, QString> map =
      config ? campusHostMap(config->campusHosts) : QMap<QString, QString>();
  if (!map.isEmpty()) co_return map;
  const std::optional<QStringList> names = co_await services_.proxyServerDomains();
  // No value means there is no subscription to read from, whereas an empty list means it held no
  // domain names; each has its own message.
  if (!names) failWith(appMessages().noFoundSubscription());
  if (names->isEmpty()) failWith(appMessages().failedToExtractDomain());
  map = co_await resolveDomainsInBatches(*names, resolvers_);
  if (map.isEmpty()) failWith(appMessages().domainIpResolutionFailed());
  co_return map;
}

QCoro::Task<> CampusMode::enable() {
  // The step that can fail for lack of hosts comes first, so such a failure leaves settings and
  // record untouched.
  const QMap<QString, QString> map = co_await hostsToAdd();
  const Json stored = storedRecord();
  // Starts from the stored record, so entries written by an earlier enable can still be undone
  // when the new map no longer lists them.
  HostRecord added = recordOf(stored, "added");
  HostRecord replaced = recordOf(stored, "replaced");
  ClashConfig patch = container_.read(patchClashConfigProvider);
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    // If the user had A and the mode writes B, replaced keeps A and added holds B. Enabling again
    // with C changes added to C but leaves A in replaced, so disable can still restore A. The old
    // value must be copied before the insert below overwrites it.
    const QString* previous = patch.hosts.find(it.key());
    // A user entry is given back when the mode is switched off; one the mode wrote is not.
    if (previous && !added.contains(it.key())) replaced.insert(it.key(), *previous);
    patch.hosts.insert(it.key(), it.value());
    added.insert(it.key(), it.value());
  }
  patch.dns.useHosts = true;
  container_.notifier(patchClashConfigProvider).setState(patch);
  container_.notifier(overrideDnsProvider).setState(true);
  const Json record = {{"added", jsonOf(added)}, {"replaced", jsonOf(replaced)}};
  co_await preferences_.setPreferenceString(QString::fromLatin1(kAddedHostsKey),
                                            QString::fromUtf8(jsonBytes(record)));
  co_await services_.restartCore();
  co_await services_.refreshCurrentProfile();
}

QCoro::Task<> CampusMode::disable() {
  const Json stored = storedRecord();
  const HostRecord added = recordOf(stored, "added");
  const HostRecord replaced = recordOf(stored, "replaced");
  ClashConfig patch = container_.read(patchClashConfigProvider);
  // Only names the mode wrote are visited; other host entries stay as they are.
  for (auto it = added.cbegin(); it != added.cend(); ++it) {
    const QString* current = patch.hosts.find(it.key());
    // An entry the user changed since is the user's now.
    if (!current || *current != it.value()) continue;
    // A displaced user entry comes back; a name that had none before is removed.
    if (replaced.contains(it.key()))
      patch.hosts.insert(it.key(), replaced.value(it.key()));
    else
      patch.hosts.remove(it.key());
  }
  patch.dns.useHosts = false;
  container_.notifier(patchClashConfigProvider).setState(patch);
  container_.notifier(overrideDnsProvider).setState(false);
  // With the record gone, the next enable treats every entry it meets as the user's and saves it
  // before overwriting.
  co_await preferences_.removePreference(QString::fromLatin1(kAddedHostsKey));
  co_await services_.restartCore();
  co_await services_.refreshCurrentProfile();
}
