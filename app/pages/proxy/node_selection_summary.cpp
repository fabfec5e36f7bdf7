/*
 * Decides what the node card says and whether it opens, from plain values and without reading
 * providers. NodeSelectionSummary::of() picks the group through chosenGroupName(), then returns at
 * the first state that applies: refused, no nodes, no selection, or a named node.
 */
#include "pages/proxy/node_selection_summary.h"

#include "l10n/message_catalogue.h"
#include "model/group_type.h"
#include "model/proxy_selection.h"

bool isGlobalGroupName(const QString& name) {
  return name == QLatin1String("GLOBAL") || name.toUpper().contains(QLatin1String("GLOBAL"));
}

std::optional<QString> chosenGroupName(const QList<Group>& currentGroups) {
  if (currentGroups.isEmpty()) return std::nullopt;
  // A global group wins wherever it stands: "Auto", "Global" gives "Global".
  for (const Group& group : currentGroups)
    if (isGlobalGroupName(group.name)) return group.name;
  return currentGroups.first().name;
}

NodeSelectionSummary NodeSelectionSummary::of(const QList<Group>& currentGroups,
                                              const QList<Group>& groups, bool usableSubscription,
                                              const PlanStatus& plan,
                                              const std::optional<QString>& selected) {
  NodeSelectionSummary summary;
  summary.groupName = chosenGroupName(currentGroups);
  // Looked up in the full list by name; a group missing there counts as one without nodes.
  const Group* group = summary.groupName ? findGroupByName(groups, *summary.groupName) : nullptr;
  summary.hasNodes = group && !group->all.isEmpty();
  summary.canOpen = !currentGroups.isEmpty() || usableSubscription || plan.valid;
  const QString refused = plan.message.value_or(appMessages().invalidSubscription());
  if (!summary.canOpen) {
    summary.secondLine = refused;
    return summary;
  }
  if (!summary.hasNodes) {
    summary.secondLine = appMessages().clickToUpdateNodes();
    return summary;
  }
  const QString name = selected.value_or(QString());
  if (name.isEmpty()) {
    summary.secondLine = appMessages().noNodesAvailable();
    return summary;
  }
  summary.secondLine = name;
  summary.delayProxy = name;
  // group can't be null here, since hasNodes was true.
  summary.testUrl = group->testUrl.value_or(QString());
  // The selection may itself be a group. For a URLTest or Fallback one the line shows its current
  // node after the prefix, while delayProxy keeps the group's own name.
  if (const Group* node = findGroupByName(groups, name)) {
    const QString now = node->now.value_or(QString());
    if (!now.isEmpty() && node->type == GroupType::URLTest)
      summary.secondLine = QStringLiteral("自动选择 → ") + now;
    else if (!now.isEmpty() && node->type == GroupType::Fallback)
      summary.secondLine = QStringLiteral("故障转移 → ") + now;
  }
  return summary;
}

// The bounds belong to the slower band: 99 is green, 100 orange, 200 red.
std::optional<QColor> delayBadgeColor(const std::optional<int>& delay) {
  if (!delay || *delay <= 0) return std::nullopt;
  if (*delay < 100) return QColor(0x4C, 0xAF, 0x50);
  if (*delay < 200) return QColor(0xFF, 0x98, 0x00);
  return QColor(0xF4, 0x43, 0x36);
}
