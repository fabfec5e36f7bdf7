/*
 * Draws the map and lets the user drag, fling, pinch and wheel it. Input changes the camera and
 * requests a repaint, and paintEvent works out tiles and markers from the camera afresh. Drawing a
 * tile that is not ready also requests it, and its arrival repaints just its rectangle. A press, a
 * wheel turn and moveCamera stop a running glide first, so that it does not pull the camera away
 * from them.
 */
#include "pages/proxy/node_map_view.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "controls/theme.h"
#include "pages/proxy/node_map_circles.h"
#include "pages/proxy/node_map_projection.h"
#include "pages/proxy/node_map_tile_layout.h"

namespace {

constexpr double zoomPerWheelStep = 0.5;  // one wheel notch of 120
// How many levels up a decoded tile may stand in for one that is on its way.
constexpr int standInLevels = 3;

QColor mapBackground(const ColorScheme& scheme) {
  const bool dark = scheme.brightness == Brightness::dark;
  // A container colour of 0 counts as unset and falls back to the surface.
  if (dark || scheme.surfaceContainerLow == 0) return QColor::fromRgba(scheme.surface);
  return QColor::fromRgba(scheme.surfaceContainerLow);
}

}  // namespace

NodeMapView::NodeMapView(const NodeMapOptions& options, QWidget* parent)
    : QWidget(parent),
      camera_(options.centre, options.zoom, options.minZoom, options.maxZoom),
      opacity_(std::clamp(options.opacity, 0.0, 1.0)),
      tiles_([this](const NodeMapTileId& id) { tileArrived(id); }) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::PinchGesture);
  clock_.start();
  // About 60 steps a second; glide() measures the time that really passed, so a late tick does not
  // slow the motion.
  glideTimer_.setInterval(16);
  connect(&glideTimer_, &QTimer::timeout, this, [this] { glide(); });
  // Every paint restarts this timer, so the layer's memory is given back once the map has been
  // still for a second.
  layerRelease_.setSingleShot(true);
  layerRelease_.setInterval(std::chrono::seconds(1));
  connect(&layerRelease_, &QTimer::timeout, this, [this] { layer_ = QImage(); });
}

void NodeMapView::moveCamera(const GeoPoint& centre, double zoom) {
  stopGlide();
  camera_.moveTo(centre, zoom);
  update();
}

void NodeMapView::setMarkers(QList<NodeMapMarker> markers) {
  markers_ = std::move(markers);
  update();
}

bool NodeMapView::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    // The value is a relative change: 0.1 zooms in by log2(1.1), about 0.14 levels. The lower
    // bound keeps the logarithm defined at -1 and below.
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture)
      zoomBy(std::log2(std::max(0.01, 1 + gesture->value())), gesture->position());
    return true;
  }
  if (event->type() == QEvent::Gesture) {
    pinch(*static_cast<QGestureEvent*>(event));
    return true;
  }
  return QWidget::event(event);
}

void NodeMapView::pinch(QGestureEvent& event) {
  auto* gesture = static_cast<QPinchGesture*>(event.gesture(Qt::PinchGesture));
  if (gesture == nullptr) return;
  event.accept(gesture);
  // The factor is relative to the previous step, so the steps add up; doubling is one level.
  if (gesture->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged) &&
      gesture->scaleFactor() > 0)
    zoomBy(std::log2(gesture->scaleFactor()), mapFromGlobal(gesture->centerPoint()));
}

// Only what the event asks for is drawn again: a tile that arrived, or the whole view.
void NodeMapView::paintEvent(QPaintEvent* event) {
  const ColorScheme scheme = themeSchemeOf(*this);
  const bool dark = scheme.brightness == Brightness::dark;
  const qreal ratio = devicePixelRatioF();
  // Compared in device pixels. A released layer has size 0 and is allocated again here.
  if (layer_.size() != size() * ratio)
    layer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  layer_.setDevicePixelRatio(ratio);
  const QRect dirty = event->rect();
  {
    QPainter map(&layer_);
    map.setClipRegion(event->region());
    // Source mode replaces the old pixels; drawing transparency over them would leave them as they
    // were.
    map.setCompositionMode(QPainter::CompositionMode_Source);
    map.fillRect(dirty, Qt::transparent);
    map.setCompositionMode(QPainter::CompositionMode_SourceOver);
    map.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const NodeMapPlacedTile& placed : nodemap::visibleTiles(camera_, size()))
      if (placed.screenRect.intersects(dirty)) drawTile(map, placed, dark);
    map.setRenderHint(QPainter::Antialiasing);
    // Each marker on every copy of the world in view.
    const double world = nodemap::worldSize(camera_.zoom());
    for (const NodeMapCircle& circle : nodemap::markerCircles(markers_)) {
      map.setBrush(circle.fill);
      map.setPen(circle.borderWidth > 0 ? QPen(circle.border, circle.borderWidth) : Qt::NoPen);
      QPointF at = camera_.screenPosition(circle.point, size());
      const double reach = circle.radius + circle.borderWidth;
      // Steps back until the circle lies left of the view, so that the loop starts at the first
      // visible copy: with a world of 2048, a reach of 10 and x at 3000, this gives -1096 and the
      // loop begins at 952.
      at.rx() -= std::ceil((at.x() + reach) / world) * world;
      for (at.rx() += world; at.x() - reach < width(); at.rx() += world)
        if (QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).intersects(dirty))
          map.drawEllipse(at, circle.radius, circle.radius);
    }
  }
  QPainter painter(this);
  painter.fillRect(dirty, mapBackground(scheme));
  // Applied to the finished layer, so overlapping circles and tiles turn translucent as one
  // picture.
  painter.setOpacity(opacity_);
  painter.drawImage(QPointF(0, 0), layer_);
  layerRelease_.start();
}

void NodeMapView::tileArrived(const NodeMapTileId& id) {
  // At a low zoom the same tile can be placed several times, so the search goes on after a match.
  // If the camera has moved away, nothing is repainted.
  for (const NodeMapPlacedTile& placed : nodemap::visibleTiles(camera_, size()))
    if (placed.id == id) update(placed.screenRect.toAlignedRect());
}

void NodeMapView::drawTile(QPainter& painter, const NodeMapPlacedTile& placed, bool dark) {
  if (const std::optional<QImage> image = tiles_.tile(placed.id, dark)) {
    painter.drawImage(placed.screenRect, *image);
    return;
  }
  const NodeMapTileId& id = placed.id;
  for (int up = 1; up <= standInLevels && id.zoom - up >= nodemap::minNativeZoom; ++up) {
    const std::optional<QImage> coarser =
        tiles_.cachedTile({id.zoom - up, id.x >> up, id.y >> up}, dark);
    // A tile that failed to load is 1 pixel wide and has no part to cut out, so a coarser level is
    // tried.
    if (!coarser || coarser->width() < 2) continue;
    const int mask = (1 << up) - 1;
    const double part = double(coarser->width()) / (1 << up);
    painter.drawImage(placed.screenRect, *coarser,
                      QRectF((id.x & mask) * part, (id.y & mask) * part, part, part));
    return;
  }
}

void NodeMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Also clears the samples, so that the new drag's speed starts from this press.
  stopGlide();
  dragging_ = true;
  dragFrom_ = event->position();
  fling_.track(dragFrom_, clock_.elapsed());
}

void NodeMapView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  camera_.panBy(event->position() - dragFrom_);
  // Each move pans by the distance since the last event, not since the press.
  dragFrom_ = event->position();
  fling_.track(dragFrom_, clock_.elapsed());
  update();
}

void NodeMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  if (fling_.release(clock_.elapsed())) {
    // The first glide step counts its time from the release.
    lastGlideMs_ = clock_.elapsed();
    glideTimer_.start();
  }
}

void NodeMapView::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y();
  if (notches == 0) return QWidget::wheelEvent(event);
  stopGlide();
  // One notch of 120 is half a level, and a finer step of 60 a quarter.
  zoomBy(notches / 120.0 * zoomPerWheelStep, event->position());
  event->accept();
}

void NodeMapView::zoomBy(double levels, const QPointF& around) {
  camera_.zoomAround(around, size(), camera_.zoom() + levels);
  update();
}

void NodeMapView::glide() {
  const qint64 now = clock_.elapsed();
  camera_.panBy(fling_.advance(static_cast<double>(now - lastGlideMs_) / 1000.0));
  lastGlideMs_ = now;
  // Checked after panning, because the step that ends the glide still returns a distance.
  if (!fling_.active()) glideTimer_.stop();
  update();
}

void NodeMapView::stopGlide() {
  fling_.stop();
  glideTimer_.stop();
}
