// The world map drawn from the asset tiles with the node markers on top, moved by drag, fling,
// wheel and pinch (no rotation). The dark theme sees the tiles through its colour filter. Tiles
// are decoded on a worker: until one is there, the part of a coarser tile already decoded
// stands in for it.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "model/node_map_marker.h"
#include "pages/proxy/node_map_camera.h"
#include "pages/proxy/node_map_fling.h"
#include "pages/proxy/node_map_options.h"
#include "pages/proxy/node_map_tile_cache.h"

class QGestureEvent;
class QPainter;

class NodeMapView : public QWidget {
 public:
  NodeMapView(const NodeMapOptions& options, QWidget* parent = nullptr);

  const NodeMapCamera& camera() const { return camera_; }
  void moveCamera(const GeoPoint& centre, double zoom);
  void setMarkers(QList<NodeMapMarker> markers);
  // Whether tiles of the last frame are still being decoded.
  bool tilesPending() const { return tiles_.hasPending(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void drawTile(QPainter& painter, const NodeMapPlacedTile& placed, bool dark);
  // Repaints where the tile shows, if it does.
  void tileArrived(const NodeMapTileId& id);
  void zoomBy(double levels, const QPointF& around);
  void pinch(QGestureEvent& event);
  void glide();
  void stopGlide();

  NodeMapCamera camera_;
  double opacity_;
  QList<NodeMapMarker> markers_;
  NodeMapTileCache tiles_;
  QImage layer_;  // tiles and markers, drawn onto the background at the map's opacity
  // The layer is kept from frame to frame while the map moves, and freed once it rests.
  QTimer layerRelease_;
  NodeMapFling fling_;
  QElapsedTimer clock_;
  QTimer glideTimer_;
  qint64 lastGlideMs_ = 0;
  QPointF dragFrom_;
  bool dragging_ = false;
};
