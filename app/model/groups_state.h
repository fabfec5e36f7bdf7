#pragma once

#include <QList>

#include "model/group.h"
#include "base/record.h"

// The groups shown for the outbound mode and a search text.
struct GroupsState {
  QList<Group> value;

  QUORVANE_RECORD(GroupsState, value)
};
