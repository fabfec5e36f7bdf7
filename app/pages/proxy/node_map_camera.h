// Where the node map looks: its centre and fractional zoom, kept within the zoom limits and the
// mercator world.
#pragma once

#include <QPointF>
#include <QSizeF>

#include "model/geo_point.h"

class NodeMapCamera {
 public:
  NodeMapCamera(GeoPoint centre, double zoom, double minZoom, double maxZoom);

  GeoPoint centre() const { return centre_; }
  double zoom() const { return zoom_; }

  void moveTo(const GeoPoint& centre, double zoom);
  // Moves the map with the pointer: the world slides by the screen distance.
  void panBy(const QPointF& screenDelta);
  // Changes the zoom keeping the point under the screen position in place.
  void zoomAround(const QPointF& screenPosition, const QSizeF& viewport, double zoom);

  // Screen position of a point and world pixel of the viewport's top-left corner.
  QPointF screenPosition(const GeoPoint& point, const QSizeF& viewport) const;
  QPointF worldTopLeft(const QSizeF& viewport) const;

 private:
  void setCentrePixel(const QPointF& pixel);

  GeoPoint centre_;
  double zoom_;
  double minZoom_;
  double maxZoom_;
};
