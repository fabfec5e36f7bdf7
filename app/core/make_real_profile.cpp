/*
 * Builds the configuration the core is started with by writing the app's settings over a profile's
 * own. The state is consumed: its raw configuration is moved out, changed in place section by
 * section and returned, while the rest of the state is only read. Room for new top-level keys is
 * made first, because the helpers hold references into the map while they work. Rules come last,
 * since they are taken out of the map, merged with the added ones and put back at its end. Errors
 * from the JSON library leave as CoreConfigError, like the wrong-kind errors raised here.
 */
#include "core/make_real_profile.h"

#include <QtConcurrent>
#include <string_view>
#include <unordered_map>

#include "core/core_config_error.h"
#include "core/core_config_sections.h"
#include "core/parse_rule.h"
#include "core/private/json_object_room.h"
#include "profiles/rule_text.h"

namespace {

constexpr const char* kSystemNameserver = "system://";
// More than the build writes at the top level, so that adding them never moves the map.
constexpr size_t kWrittenKeys = 32;

template <typename E>
std::string memberName(E value) {
  return std::string(enumMemberName(value));
}

[[noreturn]] void failWrongKind(const std::string& key, const char* kind) {
  throw CoreConfigError(QStringLiteral("The profile's \"%1\" is not a %2")
                            .arg(QString::fromStdString(key), QLatin1String(kind)));
}

// The map under the key; an absent or null value becomes an empty map.
Json& mapAt(Json& parent, const std::string& key) {
  // The reference points into the parent, whose values can move once more keys are added than room
  // was made for.
  Json& section = parent[key];
  if (section.is_null())
    section = Json::object();
  else if (!section.is_object())
    failWrongKind(key, "map");
  return section;
}

const Json* find(const Json& map, const char* key) {
  // A null value counts as missing, so callers need a single pointer test.
  const auto it = map.find(key);
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

void writeGeneralFields(Json& config, const ClashConfig& patch) {
  config["external-controller"] = std::string(enumWireName(patch.externalController));
  config["external-ui"] = "";
  config["interface-name"] = "";
  config["external-ui-url"] = "";
  config["tcp-concurrent"] = patch.tcpConcurrent;
  config["unified-delay"] = patch.unifiedDelay;
  config["ipv6"] = patch.ipv6;
  config["log-level"] = memberName(patch.logLevel);

  // The zeros only fix where the two keys stand.
  config["port"] = 0;
  config["socks-port"] = 0;
  config["keep-alive-interval"] = patch.keepAliveInterval;
  config["mixed-port"] = patch.mixedPort;
  config["port"] = patch.port;
  config["socks-port"] = patch.socksPort;
  config["redir-port"] = patch.redirPort;
  config["tproxy-port"] = patch.tproxyPort;
  config["find-process-mode"] = memberName(patch.findProcessMode);
  config["allow-lan"] = patch.allowLan;
  config["mode"] = memberName(patch.mode);

  // Fields are set one by one, so other TUN keys of the profile survive.
  Json& tun = mapAt(config, "tun");
  tun["enable"] = patch.tun.enable;
  tun["device"] = patch.tun.device;
  tun["dns-hijack"] = patch.tun.dnsHijack;
  tun["stack"] = memberName(patch.tun.stack);
  tun["route-address"] = patch.tun.routeAddress;
  tun["auto-route"] = patch.tun.autoRoute;

  config["geodata-loader"] = memberName(patch.geodataLoader);
}

// The core wants every sniffed port as text.
void writeSnifferPorts(Json& config) {
  // The key is tested first because looking it up with brackets would add an empty "sniffer" to
  // the configuration.
  Json* sniffer = config.contains("sniffer") ? &config["sniffer"] : nullptr;
  if (!sniffer || !sniffer->is_object() || !sniffer->contains("sniff")) return;
  Json& sniff = (*sniffer)["sniff"];
  if (!sniff.is_object()) return;
  for (auto& [protocol, settings] : sniff.items()) {
    if (!settings.is_object() || !settings.contains("ports") || !settings["ports"].is_array())
      continue;
    Json ports = Json::array();
    // Texts pass unchanged and other values take their JSON form: [80, "8000-8080"] becomes ["80",
    // "8000-8080"].
    for (const Json& port : settings["ports"])
      ports.push_back(port.is_string() ? port : Json(port.dump()));
    settings["ports"] = std::move(ports);
  }
}

void writeProviderPaths(Json& config, const char* key, const QString& directory) {
  if (!config.contains(key)) return;
  Json& providers = config[key];
  if (!providers.is_object()) return;
  for (auto& [name, provider] : providers.items()) {
    if (!provider.is_object()) continue;
    const Json* type = find(provider, "type");
    const Json* url = find(provider, "url");
    // Providers of another type, or without a text address, keep whatever path they have.
    if (!type || *type != "http" || !url || !url->is_string()) continue;
    // The file is named after a hash of the address, so an unchanged address finds the same file
    // again, and a path written in the profile is replaced.
    provider["path"] = directory + md5Hex(QString::fromStdString(url->get<std::string>()));
  }
}

// Writes every entry of the address map into the object: a key it has keeps its place and takes
// the new value, a new key goes last. Looked up by hash, not by the object's own linear find.
void writeAddressLists(Json& target, const OrderedMap<QString>& entries) {
  makeRoomForKeys(target, size_t(entries.size()));
  Json::object_t::Container& object = target.get_ref<Json::object_t&>();
  // The keys are views of the object's own strings, so they hold only while its entries stay where
  // they are.
  std::unordered_map<std::string_view, size_t> positions;
  positions.reserve(object.size() + size_t(entries.size()));
  for (size_t i = 0; i < object.size(); ++i) positions.emplace(object[i].first, i);
  for (const auto& [name, value] : entries) {
    std::string key = name.toStdString();
    Json list = addressListValue(value);
    if (const auto found = positions.find(key); found != positions.end()) {
      object[found->second].second = std::move(list);
      continue;
    }
    // The room made above keeps the keys already indexed where they are.
    object.emplace_back(std::move(key), std::move(list));
    // The view is taken from the stored key, since the local one has been moved from and ends with
    // this pass.
    positions.emplace(object.back().first, object.size() - 1);
  }
}

void writeDns(Json& config, const MakeRealProfileState& state) {
  Json& dns = mapAt(config, "dns");
  const Json* enable = find(dns, "enable");
  // Only a literal true counts as on; a missing section, a missing key or the text "true" all
  // count as off.
  const bool profileDnsOn = enable && *enable == true;
  if (state.overrideDns || !profileDnsOn) {
    Dns patchDns = state.realPatchConfig.dns;
    // A profile without working DNS gets the system's nameserver beside the app's own ones, even
    // when appendSystemDns is off.
    if (!profileDnsOn) patchDns.nameserver.append(QLatin1String(kSystemNameserver));
    // This replaces the whole section, including the value `enable` points to, which is why that
    // was read into a flag beforehand.
    dns = dnsToMap(patchDns);
    Json policy = Json::object();
    writeAddressLists(policy, patchDns.nameserverPolicy);
    dns["nameserver-policy"] = std::move(policy);
  }
  if (!state.appendSystemDns) return;
  Json& nameserver = dns["nameserver"];
  if (nameserver.is_null()) nameserver = Json::array();
  if (!nameserver.is_array()) failWrongKind("dns.nameserver", "list");
  // The entry may already be there, from the profile or from the branch above, and must not be
  // listed twice.
  for (const Json& server : nameserver)
    if (server == kSystemNameserver) return;
  nameserver.push_back(kSystemNameserver);
}

bool isMatchTarget(const std::optional<QString>& target) {
  return target && target->toUpper() == u"MATCH";
}

// The target of the profile's last MATCH rule that has one.
std::optional<QString> defaultTarget(const Json& profileRules) {
  for (auto it = profileRules.rbegin(); it != profileRules.rend(); ++it) {
    if (!it->is_string()) continue;
    const ParsedRule rule = parseRule(QString::fromStdString(it->get<std::string>()));
    if (rule.ruleAction == RuleAction::MATCH && rule.ruleTarget && !rule.ruleTarget->isEmpty())
      return rule.ruleTarget;
  }
  return std::nullopt;
}

Json ruleList(Json& config, const QList<Rule>& addedRules) {
  Json profileRules = Json::array();
  if (const auto it = config.find("rules"); it != config.end()) {
    if (it->is_array())
      profileRules = std::move(*it);
    else if (!it->is_null())
      failWrongKind("rules", "list");
    // Erased even when null, so that the caller's assignment adds the key anew and it lands last
    // in the map instead of at its old place.
    config.erase(it);
  }
  if (addedRules.isEmpty()) return profileRules;

  QList<ParsedRule> parsed;
  parsed.reserve(addedRules.size());
  bool anyMatchTarget = false;
  // Each added rule is parsed, whether or not it needs a target, so an unreadable one stops the
  // build here.
  for (const Rule& rule : addedRules) {
    parsed.append(parseRule(rule.value));
    anyMatchTarget = anyMatchTarget || isMatchTarget(parsed.back().ruleTarget);
  }
  // Searching the profile's rules means parsing them from the end, so it is done only when an
  // added rule needs the result.
  const std::optional<QString> target = anyMatchTarget ? defaultTarget(profileRules) : std::nullopt;

  Json rules = Json::array();
  rules.get_ref<Json::array_t&>().reserve(size_t(addedRules.size()) + profileRules.size());
  for (qsizetype i = 0; i < addedRules.size(); ++i) {
    // With "MATCH,Proxy" in the profile, the added rule "DOMAIN,example.org,MATCH" gets the target
    // Proxy. If the profile offers no target, the rule keeps its text.
    if (target && isMatchTarget(parsed[i].ruleTarget)) {
      ParsedRule resolved = parsed[i];
      resolved.ruleTarget = target;
      rules.push_back(ruleToText(resolved));
    } else {
      rules.push_back(addedRules[i].value);
    }
  }
  // The core takes the first rule that matches, so the added rules, standing ahead, win over the
  // profile's.
  for (Json& line : profileRules) rules.push_back(std::move(line));
  return rules;
}

}  // namespace

Json makeRealProfileConfig(MakeRealProfileState state) {
  // Only this member is moved out; `patch` below refers to another part of the state, which stays
  // intact.
  Json config = std::move(state.rawConfig);
  if (config.is_null()) config = Json::object();
  if (!config.is_object())
    throw CoreConfigError(QStringLiteral("The profile's configuration is not a map"));
  makeRoomForKeys(config, kWrittenKeys);
  const ClashConfig& patch = state.realPatchConfig;
  try {
    writeGeneralFields(config, patch);
    writeSnifferPorts(config);
    // Settles early that "profile" is a map, or throws, so that the later write of
    // "store-selected" can index it directly.
    mapAt(config, "profile");
    const QString providers =
        state.profilesPath + QStringLiteral("/providers/") + QString::number(state.profileId);
    writeProviderPaths(config, "proxy-providers", providers + QStringLiteral("/proxies/"));
    writeProviderPaths(config, "rule-providers", providers + QStringLiteral("/rules/"));
    config["profile"]["store-selected"] = false;
    config["geox-url"] = geoXUrlToMap(patch.geoXUrl);
    config["global-ua"] = patch.globalUa.value_or(state.defaultUA);
    writeAddressLists(mapAt(config, "hosts"), patch.hosts);
    writeDns(config, state);
    Json rules = ruleList(config, state.addedRules);
    config["rules"] = std::move(rules);
  } catch (const Json::exception& error) {
    // Callers then have one error type to handle; a CoreConfigError thrown inside the block passes
    // through as it is.
    throw CoreConfigError(QStringLiteral("The profile's configuration could not be built: ") +
                          QString::fromUtf8(error.what()));
  }
  return config;
}

QFuture<Json> makeRealProfile(MakeRealProfileState state) {
  // Captured, not passed: QtConcurrent hands arguments over as lvalues, so the state would be
  // copied once more.
  return QtConcurrent::run(
      [state = std::move(state)]() mutable { return makeRealProfileConfig(std::move(state)); });
}
