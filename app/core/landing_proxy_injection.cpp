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
  const auto it = item.find(key);
  return it != item.end() && it->is_string() ? it->get<QString>() : QString();
}

int portOf(const Json& item) {
  const auto it = item.find("port");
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

bool equalsAsciiUpper(const Json& value, std::string_view upper) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != upper.size()) return false;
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

// From a proxy's name to its hop's name, in one flat table with open addressing: no node per
// name to allocate while it is filled and to free after, and lookups from many threads at once
// once it is full. A name put twice keeps the last value.
class ChainedNames {
 public:
  explicit ChainedNames(size_t count) : slots_(std::bit_ceil(std::max<size_t>(2 * count, 16))) {}

  void put(std::string_view name, const std::string* chained) {
    slots_[indexOf(name)] = Slot{name, chained};
  }

  const std::string* find(std::string_view name) const { return slots_[indexOf(name)].chained; }

 private:
  struct Slot {
    std::string_view name;
    const std::string* chained = nullptr;
  };

  // The slot holding the name, or the empty one where it goes.
  size_t indexOf(std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    size_t i = std::hash<std::string_view>{}(name)&mask;
    while (slots_[i].chained && slots_[i].name != name) i = (i + 1) & mask;
    return i;
  }

  std::vector<Slot> slots_;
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

void chainThroughLandingProxy(Json& configuration, const LandingProxy& proxy) {
  if (!configuration.is_object())
    throw CoreConfigError(QStringLiteral("the configuration is not a map"));
  requireListOrAbsent(configuration, "proxies");
  requireListOrAbsent(configuration, "proxy-groups");
  // Both keys exist before either is held: adding a key moves the map's values.
  makeRoomForKeys(configuration, 2);
  ensureList(configuration, "proxies");
  ensureList(configuration, "proxy-groups");
  Json& proxies = configuration["proxies"];
  Json& groups = configuration["proxy-groups"];

  const std::string suffix = " → " + proxy.label.toStdString();
  const std::string protocol = proxy.protocol.toStdString();
  const std::string server = proxy.ip.toStdString();
  const std::string username = proxy.username.toStdString();
  const std::string password = proxy.password.toStdString();
  // The hops of long lists are made in slices at once; each slice returns its hops in order.
  const auto makeHops = [&](size_t from, size_t to) {
    std::vector<Json> hops;
    hops.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
      const Json& original = proxies[i];
      if (!original.is_object()) continue;
      const auto nameIt = original.find("name");
      if (nameIt == original.end() || !nameIt->is_string()) continue;
      const std::string& name = nameIt->get_ref<const std::string&>();
      // The keys are distinct, so they go straight in without the map's lookup per key.
      Json hop = Json::object();
      Json::object_t& fields = hop.get_ref<Json::object_t&>();
      fields.reserve(7);
      fields.Container::emplace_back("name", name + suffix);
      fields.Container::emplace_back("type", protocol);
      fields.Container::emplace_back("server", server);
      fields.Container::emplace_back("port", proxy.port);
      fields.Container::emplace_back("dialer-proxy", name);
      if (!username.empty()) fields.Container::emplace_back("username", username);
      if (!password.empty()) fields.Container::emplace_back("password", password);
      hops.push_back(std::move(hop));
    }
    return hops;
  };
  std::vector<std::vector<Json>> slices = mapSlices(proxies.size(), 4096, makeHops);

  size_t hopCount = 0;
  for (const auto& slice : slices) hopCount += slice.size();
  Json::array_t& entries = proxies.get_ref<Json::array_t&>();
  entries.reserve(entries.size() + hopCount);
  Json chained = Json::array();
  chained.get_ref<Json::array_t&>().reserve(hopCount + 1);
  // From a proxy's name (its hop's "dialer-proxy") to the hop's name; both texts live in the
  // hops' own storage, which moving a hop into the list does not move.
  ChainedNames chainedNames(hopCount);
  for (auto& slice : slices) {
    for (Json& hop : slice) {
      entries.push_back(std::move(hop));
      const Json::object_t& fields = entries.back().get_ref<const Json::object_t&>();
      const std::string& chainedName = fields.begin()->second.get_ref<const std::string&>();
      // A repeated name chains to its last hop.
      chainedNames.put((fields.begin() + 4)->second.get_ref<const std::string&>(), &chainedName);
      chained.push_back(chainedName);
    }
  }
  chained.push_back("DIRECT");

  // The last GLOBAL group that lists members takes the chained list itself; any other copies it.
  qsizetype globalsWithMembers = 0;
  bool hasGlobal = false;
  for (const Json& group : groups) {
    if (!isGlobalGroup(group)) continue;
    hasGlobal = true;
    const auto members = group.find("proxies");
    if (members != group.end() && members->is_array()) ++globalsWithMembers;
  }
  for (Json& group : groups) {
    if (!isGlobalGroup(group)) continue;
    const auto members = group.find("proxies");
    if (members == group.end() || !members->is_array()) continue;
    Json list = --globalsWithMembers == 0 ? std::move(chained) : chained;
    for (const Json& member : *members)
      if (equalsAsciiUpper(member, "REJECT")) list.push_back(member);
    *members = std::move(list);
  }
  // The other groups' members take their chained names in place, many groups at once: each
  // slice changes only its own groups and only reads the names.
  mapSlices(groups.size(), 64, [&groups, &chainedNames](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      Json& group = groups[i];
      if (!group.is_object() || isGlobalGroup(group)) continue;
      const auto members = group.find("proxies");
      if (members == group.end() || !members->is_array()) continue;
      for (Json& member : *members) {
        if (!member.is_string()) continue;
        std::string& name = member.get_ref<std::string&>();
        if (const std::string* chained = chainedNames.find(name)) name = *chained;
      }
    }
    return true;
  });
  if (!hasGlobal)
    groups.push_back(Json{{"name", "GLOBAL"}, {"type", "select"}, {"proxies", std::move(chained)}});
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
  if (const std::optional<QString> stored = co_await readLandingProxyPassword(secrets, proxy->id))
    proxy->password = *stored;
  co_return proxy;
}

void injectLandingProxy(Json& configuration, const LandingProxy& proxy) {
  try {
    chainThroughLandingProxy(configuration, proxy);
  } catch (const CoreConfigError& error) {
    logFailure(error);
  }
}
