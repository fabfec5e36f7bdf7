#pragma once

#include <QFuture>
#include <QList>

#include "model/compute_groups_state.h"
#include "model/group.h"

// The groups of a getProxies answer in the core's order, each with its members' own entries,
// sorted for display. Throws when a group entry cannot be read.
QList<Group> computeGroups(const ComputeGroupsState& state);

// computeGroups on a one-shot background worker.
QFuture<QList<Group>> computeGroupsInBackground(ComputeGroupsState state);
