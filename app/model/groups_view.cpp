/*
 * Prepares the core's groups for display: shownGroups picks them by outbound mode, and
 * filterGroups narrows their members by a search text.
 */
#include "model/groups_view.h"

#include <cmath>

#include "model/proxy_selection.h"

namespace {
const QString globalGroupName = QStringLiteral("GLOBAL");
}

GroupsState shownGroups(Mode mode, const QList<Group>& groups) {
  GroupsState shown;
  switch (mode) {
    case Mode::direct:
      break;
    case Mode::global:
      // Without a GLOBAL group the result is empty, as in direct mode.
      if (const Group* global = findGroupByName(groups, globalGroupName))
        shown.value.append(*global);
      break;
    case Mode::rule:
      // hidden is optional, and an absent value does not equal false, so such a group is left out
      // too.
      for (const Group& group : groups)
        if (group.hidden == false && group.name != globalGroupName &&
            !isCoreSelectedGroupType(group.type))
          shown.value.append(group);
      break;
  }
  return shown;
}

GroupsState filterGroups(const GroupsState& groups, const QString& query) {
  if (query.isEmpty()) return groups;
  // Both sides are lowered, so "hk" finds "HK 1". Group names are not searched, and a group
  // without a matching member disappears.
  const QString needle = query.toLower();
  GroupsState filtered;
  for (const Group& group : groups.value) {
    Group kept = group;
    kept.all.clear();
    for (const Proxy& proxy : group.all)
      if (proxy.name.toLower().contains(needle)) kept.all.append(proxy);
    if (!kept.all.isEmpty()) filtered.value.append(std::move(kept));
  }
  return filtered;
}

QList<Group> withoutCurrentChoices(QList<Group> groups) {
  for (Group& group : groups) {
    // An empty string, not an absent value, replaces every choice, so lists differing only in
    // their choices become equal.
    group.now = QString();
    for (Proxy& proxy : group.all) proxy.now = QString();
  }
  return groups;
}

int proxiesColumnsFor(double contentWidth, ProxiesLayout layout) {
  if (!(contentWidth <= 600)) return 2;
  const int n = qBound(2, int(std::ceil(contentWidth / 300)), 5);
  switch (layout) {
    case ProxiesLayout::loose:
      return std::max(n - 1, 1);
    case ProxiesLayout::standard:
      return n;
    case ProxiesLayout::tight:
      return std::min(n + 1, 6);
  }
  return n;
}
