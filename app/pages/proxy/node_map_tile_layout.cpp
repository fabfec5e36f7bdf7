/*
 * Finds the tiles under the viewport by dividing its world pixel bounds by the scaled tile side.
 */
#include "pages/proxy/node_map_tile_layout.h"

#include <algorithm>
#include <cmath>

#include "pages/proxy/node_map_camera.h"
#include "pages/proxy/node_map_projection.h"

namespace nodemap {

int tileZoomFor(double zoom) {
  return std::clamp(static_cast<int>(std::lround(zoom)), minNativeZoom, maxNativeZoom);
}

QList<NodeMapPlacedTile> visibleTiles(const NodeMapCamera& camera, const QSizeF& viewport) {
  const int tileZoom = tileZoomFor(camera.zoom());
  // Zoom 3.4 takes tiles of zoom 3 at about 338 pixels a side; 3.5 rounds up to zoom 4 and shrinks
  // them to about 181.
  const double side = tileSize * std::exp2(camera.zoom() - tileZoom);
  const QPointF topLeft = camera.worldTopLeft(viewport);
  const int count = 1 << tileZoom;
  // The world repeats sideways, as the earth goes round; above and below it there is nothing.
  const int firstX = static_cast<int>(std::floor(topLeft.x() / side));
  const int firstY = std::max(0, static_cast<int>(std::floor(topLeft.y() / side)));
  // A right edge at exactly two sides gives 1, leaving out the column that would only touch it.
  const int lastX = static_cast<int>(std::ceil((topLeft.x() + viewport.width()) / side)) - 1;
  const int lastY =
      std::min(count, static_cast<int>(std::ceil((topLeft.y() + viewport.height()) / side))) - 1;
  QList<NodeMapPlacedTile> tiles;
  // The id wraps while the rectangle keeps the unwrapped column: with 8 columns, -1 loads column 7
  // but is placed left of column 0.
  for (int y = firstY; y <= lastY; ++y)
    for (int x = firstX; x <= lastX; ++x)
      tiles.append({{tileZoom, (x % count + count) % count, y},
                    QRectF(x * side - topLeft.x(), y * side - topLeft.y(), side, side)});
  return tiles;
}

}  // namespace nodemap
