/*
 * Works out which proxy a name finally stands for. groupSelectedProxy settles a single group from
 * the member it reports and the stored choice, and resolveSelectedProxy repeats that step from
 * group to group until it can go no further. The functions keep no state and work on their
 * arguments alone.
 */
#include "model/proxy_selection.h"

#include <QSet>

QString firstNonBlank(const std::optional<QString>& text,
                      const QList<std::optional<QString>>& candidates) {
  if (text) {
    const QString trimmed = text->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  for (const std::optional<QString>& candidate : candidates) {
    if (!candidate) continue;
    const QString trimmed = candidate->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return QString();
}

bool isCoreSelectedGroupType(GroupType type) {
  return type == GroupType::URLTest || type == GroupType::Fallback;
}

QString groupSelectedProxy(const Group& group, const QString& stored) {
  const QString now = group.now.value_or(QString());
  // With now A and stored B, a URLTest group gives A and a Selector group gives B; the other value
  // serves only when the preferred one is empty.
  if (isCoreSelectedGroupType(group.type)) return now.isEmpty() ? stored : now;
  return stored.isEmpty() ? now : stored;
}

// The pointer leads into the caller's list and holds only while that list lives unchanged; null
// means no such name.
const Group* findGroupByName(const QList<Group>& groups, const QString& name) {
  for (const Group& group : groups)
    if (group.name == name) return &group;
  return nullptr;
}

QString resolveGlobalSelection(const QString& groupName, const QString& proxyName,
                               const QList<Group>& groups) {
  const auto isBuiltIn = [](const QString& name) {
    return name == QLatin1String("DIRECT") || name == QLatin1String("REJECT");
  };
  if (groupName != QLatin1String("GLOBAL") || !isBuiltIn(proxyName)) return proxyName;
  if (const Group* global = findGroupByName(groups, groupName))
    for (const Proxy& proxy : global->all)
      if (!isBuiltIn(proxy.name)) return proxy.name;
  return proxyName;
}

SelectedProxyState resolveSelectedProxy(const QString& name, const GroupsByName& groups,
                                        const QMap<QString, QString>& selectedMap) {
  SelectedProxyState state{name, false, std::nullopt};
  QSet<QString> passed;
  while (!state.proxyName.isEmpty()) {
    // Set for every name that is not empty, before it is known whether a group has it.
    state.group = true;
    const Group* group = groups.find(state.proxyName);
    // The names already passed stop a circle: with A choosing B and B choosing A, the walk ends at
    // A instead of running on forever.
    if (!group || passed.contains(group->name)) break;
    passed.insert(group->name);
    const QString chosen = groupSelectedProxy(*group, selectedMap.value(group->name));
    if (chosen.isEmpty()) break;
    state.proxyName = chosen;
    // Overwritten at each step, so the last group that made a choice decides the URL.
    state.testUrl = group->testUrl;
  }
  return state;
}

SelectedProxyState resolveSelectedProxy(const QString& name, const QList<Group>& groups,
                                        const QMap<QString, QString>& selectedMap) {
  return resolveSelectedProxy(name, GroupsByName(groups), selectedMap);
}
