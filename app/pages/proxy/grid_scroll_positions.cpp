/*
 * Keeps one process-wide table of scroll offsets: keyFor() builds a grid's key, remember() stores
 * or overwrites its offset, and position() returns nothing for a key not yet stored.
 */
#include "pages/proxy/grid_scroll_positions.h"

GridScrollPositions& GridScrollPositions::instance() {
  static GridScrollPositions positions;
  return positions;
}

QString GridScrollPositions::keyFor(const std::optional<qint64>& profileId,
                                    const QString& groupName) {
  // Profile 7 and group "Auto" give "7_proxiesTabList_Auto".
  return (profileId ? QString::number(*profileId) : QStringLiteral("null")) +
         QStringLiteral("_proxiesTabList_") + groupName;
}

std::optional<int> GridScrollPositions::position(const QString& key) const {
  const auto found = offsets_.constFind(key);
  return found == offsets_.cend() ? std::nullopt : std::optional<int>(*found);
}

void GridScrollPositions::remember(const QString& key, int offset) { offsets_.insert(key, offset); }
