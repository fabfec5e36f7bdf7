/*
 * Holds the map's centre and zoom and converts points to screen positions. Panning and zooming
 * work in world pixels at the current zoom and end in setCentrePixel, which clamps to the world
 * and turns the pixel back into a point.
 */
#include "pages/proxy/node_map_camera.h"

#include <algorithm>

#include "pages/proxy/node_map_projection.h"

NodeMapCamera::NodeMapCamera(GeoPoint centre, double zoom, double minZoom, double maxZoom)
    : zoom_(zoom), minZoom_(minZoom), maxZoom_(maxZoom) {
  moveTo(centre, zoom);
}

void NodeMapCamera::moveTo(const GeoPoint& centre, double zoom) {
  zoom_ = std::clamp(zoom, minZoom_, maxZoom_);
  centre_ = {std::clamp(centre.latitude, -nodemap::maxLatitude, nodemap::maxLatitude),
             std::clamp(centre.longitude, -180.0, 180.0)};
}

void NodeMapCamera::panBy(const QPointF& screenDelta) {
  // Subtracted because dragging the map 10 pixels right brings a centre 10 pixels further left
  // into view.
  setCentrePixel(nodemap::worldPixel(centre_, zoom_) - screenDelta);
}

void NodeMapCamera::zoomAround(const QPointF& screenPosition, const QSizeF& viewport, double zoom) {
  const double next = std::clamp(zoom, minZoom_, maxZoom_);
  const QPointF offset = screenPosition - QPointF(viewport.width() / 2, viewport.height() / 2);
  const GeoPoint anchor =
      nodemap::pointAtWorldPixel(nodemap::worldPixel(centre_, zoom_) + offset, zoom_);
  zoom_ = next;
  // Going from zoom 3 to 4 with an offset of 100, an anchor at world x 1000 moves to 2000 and the
  // centre from 900 to 1900. At the world's edge the clamp wins and the anchor may shift.
  setCentrePixel(nodemap::worldPixel(anchor, zoom_) - offset);
}

QPointF NodeMapCamera::screenPosition(const GeoPoint& point, const QSizeF& viewport) const {
  return nodemap::worldPixel(point, zoom_) - worldTopLeft(viewport);
}

QPointF NodeMapCamera::worldTopLeft(const QSizeF& viewport) const {
  return nodemap::worldPixel(centre_, zoom_) - QPointF(viewport.width() / 2, viewport.height() / 2);
}

void NodeMapCamera::setCentrePixel(const QPointF& pixel) {
  const double size = nodemap::worldSize(zoom_);
  const QPointF kept(std::clamp(pixel.x(), 0.0, size), std::clamp(pixel.y(), 0.0, size));
  centre_ = nodemap::pointAtWorldPixel(kept, zoom_);
}
