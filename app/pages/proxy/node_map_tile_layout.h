// The asset tiles that cover the viewport at the camera's fractional zoom: tiles of the nearest
// native zoom, scaled by the rest, the world repeated to the left and right.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include "base/record.h"

class NodeMapCamera;

struct NodeMapTileId {
  int zoom = 0;
  int x = 0;
  int y = 0;

  QUORVANE_RECORD(NodeMapTileId, zoom, x, y)
};

struct NodeMapPlacedTile {
  NodeMapTileId id;
  QRectF screenRect;
};

namespace nodemap {

inline constexpr int minNativeZoom = 1;
inline constexpr int maxNativeZoom = 6;

int tileZoomFor(double zoom);
QList<NodeMapPlacedTile> visibleTiles(const NodeMapCamera& camera, const QSizeF& viewport);

}  // namespace nodemap
