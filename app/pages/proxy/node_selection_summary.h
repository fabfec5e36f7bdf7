#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "base/record.h"
#include "model/group.h"
#include "panel/plan_status.h"

// "GLOBAL", or any name whose upper-case form contains it.
bool isGlobalGroupName(const QString& name);
// The group the card follows: the first global-looking one, else the first; none without groups.
std::optional<QString> chosenGroupName(const QList<Group>& currentGroups);

// What the node-selection card shows: the followed group, whether it can open the node sheet,
// its second line and the node whose delay it shows.
struct NodeSelectionSummary {
  std::optional<QString> groupName;
  bool hasNodes = false;
  bool canOpen = false;
  QString secondLine;
  std::optional<QString> delayProxy;
  QString testUrl;
  QUORVANE_RECORD(NodeSelectionSummary, groupName, hasNodes, canOpen, secondLine, delayProxy,
                  testUrl)

  // `usableSubscription`: the subscription profile is stored with a URL. `selected`: the
  // followed group's selected proxy name.
  static NodeSelectionSummary of(const QList<Group>& currentGroups, const QList<Group>& groups,
                                 bool usableSubscription, const PlanStatus& plan,
                                 const std::optional<QString>& selected);
};

// The delay pill's colour: green below 100 ms, orange below 200, red from 200; none for an
// absent, running (0) or failed (-1) delay.
std::optional<QColor> delayBadgeColor(const std::optional<int>& delay);
