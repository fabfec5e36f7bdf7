// Which proxy a group uses, following groups that choose other groups.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "model/group.h"
#include "model/group_type.h"
#include "model/groups_by_name.h"
#include "model/selected_proxy_state.h"

// The trimmed text when it is not blank, else the first candidate that is not blank, trimmed,
// else "".
QString firstNonBlank(const std::optional<QString>& text,
                      const QList<std::optional<QString>>& candidates);

// URLTest and Fallback: the core chooses the member.
bool isCoreSelectedGroupType(GroupType type);

// The member the group uses: the core's choice first for the types where the core chooses,
// the stored choice first for the others.
QString groupSelectedProxy(const Group& group, const QString& stored);

const Group* findGroupByName(const QList<Group>& groups, const QString& name);

// The proxy to record for a choice: "DIRECT" or "REJECT" in "GLOBAL" stands for the first member
// of "GLOBAL" that is neither, when there is one; any other choice is recorded as it is.
QString resolveGlobalSelection(const QString& groupName, const QString& proxyName,
                               const QList<Group>& groups);

// Follows the choices from the named group down to a proxy that is not a group, a group
// without a choice, or the first group met a second time.
SelectedProxyState resolveSelectedProxy(const QString& name, const GroupsByName& groups,
                                        const QMap<QString, QString>& selectedMap);
// The same over a list, indexed for this one call.
SelectedProxyState resolveSelectedProxy(const QString& name, const QList<Group>& groups,
                                        const QMap<QString, QString>& selectedMap);
