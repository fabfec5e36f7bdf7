/*
 * Orders the members of each group without changing the caller's lists. For the delay order, every
 * member is first resolved to the proxy it leads to, its result is looked up under the applicable
 * test URL, and the resulting keys are sorted in place of the proxies.
 */
#include "model/group_order.h"

#include <algorithm>

#include "model/delay_state.h"
#include "model/proxy_selection.h"

namespace {

DelayState delayKey(const Proxy& proxy, const QString& groupTestUrl, const DelayMap& delayMap,
                    const GroupsByName& groups, const QMap<QString, QString>& selectedMap) {
  const SelectedProxyState state = resolveSelectedProxy(proxy.name, groups, selectedMap);
  // The resolved test URL wins, then the group's own, then the default already folded into
  // groupTestUrl.
  const QString url = firstNonBlank(state.testUrl, {groupTestUrl});
  const auto byUrl = delayMap.constFind(url);
  int delay = 0;
  // A missing name and an entry without a value both count as 0, the same as untested.
  if (byUrl != delayMap.cend()) delay = byUrl->value(state.proxyName).value_or(0);
  return DelayState{delay, state.group};
}

// Measured results first, then untested ones, then failures; each by delay ascending.
bool delayBefore(const DelayState& a, const DelayState& b) {
  // The category is needed because plain ascending order would put -1 and 0 ahead of real delays:
  // 120, 0, -1, 80 sorts to 80, 120, 0, -1.
  const auto category = [](int delay) { return delay > 0 ? 0 : delay == 0 ? 1 : 2; };
  const int ca = category(a.delay);
  const int cb = category(b.delay);
  return ca != cb ? ca < cb : a.delay < b.delay;
}

QList<Proxy> sortedByDelay(const Group& group, const QString& defaultTestUrl,
                           const DelayMap& delayMap, const GroupsByName& groups,
                           const QMap<QString, QString>& selectedMap) {
  const QString groupTestUrl = firstNonBlank(group.testUrl, {defaultTestUrl});
  QList<std::pair<DelayState, qsizetype>> keys;
  keys.reserve(group.all.size());
  for (qsizetype i = 0; i < group.all.size(); ++i)
    keys.append({delayKey(group.all[i], groupTestUrl, delayMap, groups, selectedMap), i});
  // Stable, so members with equal keys keep the core's order; the index in each pair leads back to
  // the proxy.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return delayBefore(a.first, b.first); });
  QList<Proxy> sorted;
  sorted.reserve(keys.size());
  for (const auto& key : keys) sorted.append(group.all[key.second]);
  return sorted;
}

}  // namespace

QList<Group> sortGroupProxies(const QString& defaultTestUrl, const DelayMap& delayMap,
                              const QList<Group>& groups, const QMap<QString, QString>& selectedMap,
                              ProxiesSortType sortType) {
  if (sortType == ProxiesSortType::none) return groups;
  // Indexed once for all groups, as every member lookup needs it.
  const GroupsByName byName(groups);
  QList<Group> sorted;
  sorted.reserve(groups.size());
  for (const Group& group : groups) {
    Group next = group;
    if (sortType == ProxiesSortType::name)
      std::stable_sort(next.all.begin(), next.all.end(),
                       [](const Proxy& a, const Proxy& b) { return a.name < b.name; });
    else
      next.all = sortedByDelay(group, defaultTestUrl, delayMap, byName, selectedMap);
    sorted.append(std::move(next));
  }
  return sorted;
}
