/*
 * Turns the stored chain proxy settings into changes to a core configuration. The preference text
 * is parsed down to its active entry, whose password gives way to the secret store's when there is
 * one. That entry then drives one pass over the configuration: proxy names are gathered, GLOBAL
 * groups trimmed and the members of other groups renamed to hops. The hops come from the
 * LandingChain this pass returns, so until they are added the renamed members point at proxies the
 * configuration does not hold. The inject variants log a CoreConfigError and go on without a
 * chain.
 */
#include "core/landing_proxy_injection.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <vector>

#include "base/app_logger.h"
#include "core/core_config_error.h"
#include "core/private/json_object_room.h"
#include "core/private/sliced_work.h"
#include "model/landing_proxy_password.h"

namespace {

const QString kPreferenceKey = QStringLiteral("landing_proxy");

// The text finishes a sentence, so callers pass only its predicate, such as "are not JSON".
[[noreturn]] void fail(const QString& text) {
  throw CoreConfigError(QStringLiteral("the chain proxy settings ") + text);
}

// A scalar as text: texts as they are, other values in their JSON form; absent for null.
std::optional<QString> scalarText(const Json& item, const char* key) {
  const auto it = item.find(key);
  if (it == item.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<QString>();
  return QString::fromStdString(it->dump());
}

QString optionalText(const Json& item, const char* key) {
  // A value of another kind reads as empty here, where scalarText would give its JSON form.
  const auto it = item.find(key);
  return it != item.end() && it->is_string() ? it->get<QString>() : QString();
}

int portOf(const Json& item) {
  const auto it = item.find("port");
  // Numbers go through readInteger and everything else through its text, and what neither can read
  // falls back to 1080: the text "7890" gives 7890, while "abc" or a missing port gives 1080.
  if (it != item.end() && it->is_number()) {
    try {
      return qv::readInteger<int>(*it);
    } catch (const Json::exception&) {
      return 1080;  // beyond any port
    }
  }
  bool ok = false;
  const int port = scalarText(item, "port").value_or(QStringLiteral("1080")).toInt(&ok);
  return ok ? port : 1080;
}

// `upper` must already be in capitals, since only the value's letters are raised: "Global" matches
// "GLOBAL", but "GLOBAL " fails on its length.
bool equalsAsciiUpper(const Json& value, std::string_view upper) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != upper.size()) return false;
  // The cast keeps bytes above 127 from reaching toupper as negative numbers, for which it is
  // undefined.
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
  return true;
}

bool isGlobalGroup(const Json& group) {
  if (!group.is_object()) return false;
  const auto name = group.find("name");
  return name != group.end() && equalsAsciiUpper(*name, "GLOBAL");
}

// An absent or null list becomes an empty one.
void ensureList(Json& configuration, const char* key) {
  // The lookup adds a missing key with a null value, so one test covers both absent and null.
  Json& list = configuration[key];
  if (list.is_null()) list = Json::array();
}

void requireListOrAbsent(const Json& configuration, const char* key) {
  const auto it = configuration.find(key);
  if (it != configuration.end() && !it->is_null() && !it->is_array())
    throw CoreConfigError(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
}

void logFailure(const CoreConfigError& error) {
  appLog(QStringLiteral("landing proxy inject error: ") + error.text(), LogLevel::warning);
}

// The names of the chained proxies, in one flat table with open addressing: no node per name to
// allocate while it is filled and to free after, and lookups from many threads at once once it
// is full.
class ChainedNames {
 public:
  // At least twice as many slots as names leaves gaps that end every probe, and a power of two
  // lets a mask replace the modulo: 3 names get 16 slots, 20 names ask for 40 and get 64.
  explicit ChainedNames(const std::vector<std::string>& names)
      : slots_(std::bit_ceil(std::max<size_t>(2 * names.size(), 16))) {
    // Only addresses are stored, so the vector must outlive the table unchanged. A repeated name
    // finds its own slot and takes it again.
    for (const std::string& name : names) slots_[indexOf(name)] = &name;
  }

  bool contains(std::string_view name) const { return slots_[indexOf(name)] != nullptr; }

 private:
  // The slot holding the name, or the empty one where it goes.
  size_t indexOf(std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    // The walk starts at the hash's low bits and wraps at the end: with 16 slots, a hash of 31
    // starts at slot 15 and goes on to slot 0.
    size_t i = std::hash<std::string_view>{}(name)&mask;
    while (slots_[i] && *slots_[i] != name) i = (i + 1) & mask;
    return i;
  }

  std::vector<const std::string*> slots_;
};

}  // namespace

std::optional<LandingProxy> activeLandingProxy(const QString& storeText) {
  const std::optional<Json> parsed = parseJson(storeText.toStdString());
  if (!parsed) fail(QStringLiteral("are not JSON"));
  const Json& document = *parsed;
  if (!document.is_object()) fail(QStringLiteral("are not a map"));

  const auto activeId = document.find("activeId");
  if (activeId == document.end() || activeId->is_null()) return std::nullopt;
  if (!activeId->is_string()) fail(QStringLiteral("have an \"activeId\" that is not text"));
  const std::string& id = activeId->get_ref<const std::string&>();
  if (id.empty()) return std::nullopt;

  const auto items = document.find("items");
  if (items == document.end() || items->is_null()) return std::nullopt;
  if (!items->is_array()) fail(QStringLiteral("have \"items\" that are not a list"));
  const Json* item = nullptr;
  for (const Json& candidate : *items) {
    if (!candidate.is_object()) continue;
    const auto candidateId = candidate.find("id");
    // An id that is not text never equals the active one, and the first of several equal ids wins.
    if (candidateId != candidate.end() && *candidateId == id) {
      item = &candidate;
      break;
    }
  }
  if (!item) return std::nullopt;

  LandingProxy proxy;
  proxy.id = QString::fromStdString(id);
  proxy.ip = scalarText(*item, "ip").value_or(QString());
  if (proxy.ip.isEmpty()) return std::nullopt;
  // The kind is checked first because optionalText would quietly turn a wrong one into the default
  // label.
  const auto label = item->find("label");
  if (label != item->end() && !label->is_null() && !label->is_string())
    fail(QStringLiteral("have a \"label\" that is not text"));
  proxy.label = optionalText(*item, "label");
  if (proxy.label.isEmpty()) proxy.label = QStringLiteral("落地代理");
  proxy.username = optionalText(*item, "username");
  proxy.password = optionalText(*item, "password");
  proxy.protocol = scalarText(*item, "protocol").value_or(QStringLiteral("socks5"));
  proxy.port = portOf(*item);
  return proxy;
}

LandingChain pointGroupsAtLandingChain(Json& configuration, const LandingProxy& proxy) {
  if (!configuration.is_object())
    throw CoreConfigError(QStringLiteral("the configuration is not a map"));
  // Both checks come before the first write, so a throw leaves the configuration as it was.
  requireListOrAbsent(configuration, "proxies");
  requireListOrAbsent(configuration, "proxy-groups");
  // Both keys exist before either is held: adding a key moves the map's values.
  makeRoomForKeys(configuration, 2);
  ensureList(configuration, "proxies");
  ensureList(configuration, "proxy-groups");
  const Json& proxies = configuration["proxies"];
  Json& groups = configuration["proxy-groups"];

  std::vector<std::string> names;
  names.reserve(proxies.size());
  for (const Json& original : proxies) {
    if (!original.is_object()) continue;
    const auto name = original.find("name");
    if (name != original.end() && name->is_string())
      names.push_back(name->get_ref<const std::string&>());
  }

  // GLOBAL groups that list members keep only their REJECT entries, behind the chained list.
  std::vector<size_t> globalGroups;
  bool hasGlobal = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    Json& group = groups[i];
    if (!isGlobalGroup(group)) continue;
    // Set before the member list is looked at: a GLOBAL group without a list still prevents a
    // second one, although no chained list is planned for it.
    hasGlobal = true;
    const auto members = group.find("proxies");
    if (members == group.end() || !members->is_array()) continue;
    Json::array_t& list = members->get_ref<Json::array_t&>();
    // REJECT is matched in any letter case: ["HK", "reject", "DIRECT"] shrinks to ["reject"].
    std::erase_if(list, [](const Json& member) { return !equalsAsciiUpper(member, "REJECT"); });
    globalGroups.push_back(i);
  }
  if (!hasGlobal) {
    groups.push_back(Json{{"name", "GLOBAL"}, {"type", "select"}, {"proxies", Json::array()}});
    // Places are kept rather than addresses, because adding a group can move the others in memory.
    globalGroups.push_back(groups.size() - 1);
  }

  // The names now live in the chain and the lookup table below points into them, so the chain must
  // stay put until the slices are done.
  LandingChain chain(proxy, std::move(names), std::move(globalGroups));
  // The other groups' members take their chained names in place, many groups at once: each
  // slice changes only its own groups and only reads the names.
  const ChainedNames chainedNames(chain.names());
  const std::string& suffix = chain.suffix();
  mapSlices(groups.size(), 64, [&groups, &chainedNames, &suffix](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      Json& group = groups[i];
      // GLOBAL groups were dealt with above; what remains in their lists must not be renamed.
      if (!group.is_object() || isGlobalGroup(group)) continue;
      const auto members = group.find("proxies");
      if (members == group.end() || !members->is_array()) continue;
      for (Json& member : *members) {
        if (!member.is_string()) continue;
        std::string& name = member.get_ref<std::string&>();
        // With a proxy "HK" and the label "Exit", the member "HK" becomes "HK → Exit". Names of
        // groups, or "DIRECT", stay as they are unless a proxy bears the same name.
        if (chainedNames.contains(name)) name += suffix;
      }
    }
    return true;
  });
  return chain;
}

void chainThroughLandingProxy(Json& configuration, const LandingProxy& proxy) {
  pointGroupsAtLandingChain(configuration, proxy).addTo(configuration);
}

QCoro::Task<std::optional<LandingProxy>> readLandingProxy(const PreferencesStore& preferences,
                                                          SecretStore& secrets) {
  const std::optional<QString> storeText = preferences.getPreferenceString(kPreferenceKey);
  if (!storeText) co_return std::nullopt;
  std::optional<LandingProxy> proxy;
  try {
    proxy = activeLandingProxy(*storeText);
  } catch (const CoreConfigError& error) {
    logFailure(error);
  }
  if (!proxy) co_return std::nullopt;
  // The secret store's password wins; without one, the password from the document stays in use.
  if (const std::optional<QString> stored = co_await readLandingProxyPassword(secrets, proxy->id))
    proxy->password = *stored;
  co_return proxy;
}

std::optional<LandingChain> injectLandingChain(Json& configuration, const LandingProxy& proxy) {
  try {
    return pointGroupsAtLandingChain(configuration, proxy);
  } catch (const CoreConfigError& error) {
    logFailure(error);
    return std::nullopt;
  }
}

void injectLandingProxy(Json& configuration, const LandingProxy& proxy) {
  if (const std::optional<LandingChain> chain = injectLandingChain(configuration, proxy))
    chain->addTo(configuration);
}
