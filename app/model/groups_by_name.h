#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "model/group.h"

// One read of the core's groups with a hash index by name, built once per read. Two indexes are
// equal when they index the same read.
class GroupsByName {
 public:
  GroupsByName() = default;
  explicit GroupsByName(QList<Group> groups);

  const QList<Group>& groups() const { return groups_; }
  // The first group of that name, or null.
  const Group* find(const QString& name) const;

  friend bool operator==(const GroupsByName& a, const GroupsByName& b) {
    return a.groups_.isSharedWith(b.groups_) || (a.groups_.isEmpty() && b.groups_.isEmpty());
  }

 private:
  QList<Group> groups_;
  QHash<QString, qsizetype> positions_;
};
