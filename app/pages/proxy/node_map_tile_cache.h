// The map's asset tiles, decoded once and kept with their dark-theme filtered copy; the most
// recently drawn ones stay (a viewport needs well under the limit). A tile that cannot be loaded
// is a 1 x 1 transparent image.
#pragma once

#include <QCache>
#include <QImage>
#include <QString>

#include "pages/proxy/node_map_tile_layout.h"

class NodeMapTileCache {
 public:
  // pattern holds {z}, {x} and {y}.
  explicit NodeMapTileCache(
      QString pattern = QStringLiteral(":/assets/images/map_tiles/{z}/{x}/{y}.png"));

  QImage tile(const NodeMapTileId& id, bool dark);

 private:
  struct Entry {
    QImage light;
    QImage dark;
  };

  QString pattern_;
  QCache<NodeMapTileId, Entry> entries_;
};
