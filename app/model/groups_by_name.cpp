/*
 * Indexes groups by name for hash lookups. Positions are stored instead of pointers, so they stay
 * valid when the object is copied.
 */
#include "model/groups_by_name.h"

GroupsByName::GroupsByName(QList<Group> groups) : groups_(std::move(groups)) {
  positions_.reserve(groups_.size());
  // The first of several equal names wins.
  for (qsizetype i = 0; i < groups_.size(); ++i)
    if (!positions_.contains(groups_[i].name)) positions_.insert(groups_[i].name, i);
}

const Group* GroupsByName::find(const QString& name) const {
  const auto it = positions_.constFind(name);
  return it == positions_.cend() ? nullptr : &groups_[*it];
}
