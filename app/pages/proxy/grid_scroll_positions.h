#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The scroll offsets of the proxy grids by page-storage key, kept for the life of the process so
// that a grid made again (a new sheet, a rebuilt view) opens where it was left.
class GridScrollPositions {
 public:
  static GridScrollPositions& instance();

  // The key of a group's grid: the profile's id ("null" without a profile) and the group name.
  static QString keyFor(const std::optional<qint64>& profileId, const QString& groupName);

  std::optional<int> position(const QString& key) const;
  void remember(const QString& key, int offset);

 private:
  QHash<QString, int> offsets_;
};
