// The groups the proxy pages show and how many columns they take.
#pragma once

#include <QList>
#include <QString>

#include "model/group.h"
#include "model/groups_state.h"
#include "model/mode.h"
#include "model/proxies_layout.h"

// direct: none; global: the group "GLOBAL"; rule: the groups that are not hidden (a group
// reported without the flag is left out), not "GLOBAL" and not chosen by the core.
GroupsState shownGroups(Mode mode, const QList<Group>& groups);

// Every group with only the members whose name contains the query, ignoring case; groups left
// without members go. The empty query keeps everything.
GroupsState filterGroups(const GroupsState& groups, const QString& query);

// The groups with every current choice cleared, so that only the structure compares.
QList<Group> withoutCurrentChoices(QList<Group> groups);

// 2 above 600 units; narrower, the layout gives 1, 2 or 3 (loose, standard, tight).
int proxiesColumnsFor(double contentWidth, ProxiesLayout layout);
