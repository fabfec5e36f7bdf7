/*
 * Adds proxies to a configuration that reach one landing server through the already named proxies,
 * then lists them first in the chosen groups. The constructor converts the server's texts to
 * std::string once, so that building many entries does not repeat it. Groups refer to the new
 * proxies by name, so hop and chained must put the name and suffix together alike.
 */
#include "core/landing_chain.h"

#include "core/private/sliced_work.h"

LandingChain::LandingChain(const LandingProxy& proxy, std::vector<std::string> names,
                           std::vector<size_t> globalGroups)
    : names_(std::move(names)),
      globalGroups_(std::move(globalGroups)),
      suffix_(" → " + proxy.label.toStdString()),
      protocol_(proxy.protocol.toStdString()),
      server_(proxy.ip.toStdString()),
      port_(proxy.port),
      username_(proxy.username.toStdString()),
      password_(proxy.password.toStdString()) {}

Json LandingChain::hop(size_t index) const {
  // The index is not checked, so it must be below the number of names.
  const std::string& name = names_[index];
  // The keys are distinct, so they go straight in without the map's lookup per key.
  Json hop = Json::object();
  Json::object_t& fields = hop.get_ref<Json::object_t&>();
  // Five fields are always written; the user name and password make seven when neither is empty.
  fields.reserve(7);
  fields.Container::emplace_back("name", name + suffix_);
  fields.Container::emplace_back("type", protocol_);
  fields.Container::emplace_back("server", server_);
  fields.Container::emplace_back("port", port_);
  fields.Container::emplace_back("dialer-proxy", name);
  if (!username_.empty()) fields.Container::emplace_back("username", username_);
  if (!password_.empty()) fields.Container::emplace_back("password", password_);
  return hop;
}

Json LandingChain::chained(size_t index) const {
  // With two names, indexes 0 and 1 give their suffixed names and index 2 gives DIRECT.
  return index < names_.size() ? Json(names_[index] + suffix_) : Json("DIRECT");
}

void LandingChain::addTo(Json& configuration) const {
  // Long lists of hops are made in slices at once; each slice returns its hops in order.
  std::vector<std::vector<Json>> slices =
      mapSlices(hopCount(), 4096, [this](size_t from, size_t to) {
        std::vector<Json> hops;
        hops.reserve(to - from);
        for (size_t i = from; i < to; ++i) hops.push_back(hop(i));
        return hops;
      });
  Json::array_t& proxies = configuration.at("proxies").get_ref<Json::array_t&>();
  proxies.reserve(proxies.size() + hopCount());
  for (std::vector<Json>& slice : slices)
    for (Json& hop : slice) proxies.push_back(std::move(hop));

  Json::array_t& groups = configuration.at("proxy-groups").get_ref<Json::array_t&>();
  // The indexes are positions in proxy-groups, so they hold only while that list keeps its order.
  for (const size_t group : globalGroups_) {
    Json::array_t& members = groups[group].at("proxies").get_ref<Json::array_t&>();
    Json::array_t list;
    list.reserve(chainedCount() + members.size());
    for (size_t i = 0; i < chainedCount(); ++i) list.push_back(chained(i));
    // The old members follow the new ones: A, B with X, Y added becomes X, Y, A, B. A second call
    // would add them again.
    for (Json& member : members) list.push_back(std::move(member));
    members = std::move(list);
  }
}
