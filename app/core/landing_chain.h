#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "profiles/landing_proxy.h"

// What the chain proxy adds to a configuration, kept as the names of the proxies it chains
// until it is read: a hop "<name> → <label>" dialing through each of them, in list order, and
// the chained list (the hops' names, then "DIRECT") that leads the lists of the GLOBAL groups.
// Hops and chained names are made one at a time, on any number of threads at once.
class LandingChain {
 public:
  // `globalGroups` are the places in "proxy-groups" of the groups whose lists the chained list
  // leads.
  LandingChain(const LandingProxy& proxy, std::vector<std::string> names,
               std::vector<size_t> globalGroups);

  // The names of the proxies chained, in list order, and what follows each in its hop's name.
  const std::vector<std::string>& names() const { return names_; }
  const std::string& suffix() const { return suffix_; }

  size_t hopCount() const { return names_.size(); }
  Json hop(size_t index) const;

  size_t chainedCount() const { return names_.size() + 1; }
  Json chained(size_t index) const;

  const std::vector<size_t>& globalGroups() const { return globalGroups_; }

  // The hops put after "proxies" and the chained list ahead of the GLOBAL groups' lists.
  void addTo(Json& configuration) const;

 private:
  std::vector<std::string> names_;
  std::vector<size_t> globalGroups_;
  std::string suffix_;
  std::string protocol_;
  std::string server_;
  int port_;
  std::string username_;
  std::string password_;
};
