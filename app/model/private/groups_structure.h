#pragma once

#include <QList>

#include "model/group.h"

// The core's groups compared without their current choices (the now of groups and members),
// so that a refresh that only moves the choices is no change. Comparing needs no copy.
struct GroupsStructure {
  QList<Group> groups;

  friend bool operator==(const GroupsStructure& a, const GroupsStructure& b) {
    if (a.groups.size() != b.groups.size()) return false;
    if (a.groups.constData() == b.groups.constData()) return true;
    for (qsizetype i = 0; i < a.groups.size(); ++i) {
      const Group& x = a.groups[i];
      const Group& y = b.groups[i];
      if (x.type != y.type || x.name != y.name || x.hidden != y.hidden || x.testUrl != y.testUrl ||
          x.icon != y.icon || x.all.size() != y.all.size())
        return false;
      if (x.all.constData() == y.all.constData()) continue;
      for (qsizetype m = 0; m < x.all.size(); ++m)
        if (x.all[m].name != y.all[m].name || x.all[m].type != y.all[m].type) return false;
    }
    return true;
  }
};
