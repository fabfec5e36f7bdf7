/*
 * Shows the markers on a map view and moves its camera to the selected one when NodeMapFocus asks
 * for it. Changed markers go to the view and then through that check, which also runs once after
 * the first show. The marker selected at construction sets both the starting camera and the last
 * focused point, so the first check does not repeat the move.
 */
#include "pages/proxy/node_map_card.h"

#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "model/proxy_providers.h"
#include "pages/proxy/node_map_view.h"
#include "state/provider_container.h"

namespace {

NodeMapOptions optionsFor(const std::optional<GeoPoint>& focus) {
  NodeMapOptions options;
  if (focus) {
    options.centre = *focus;
    options.zoom = NodeMapFocus::focusZoom;
  }
  return options;
}

}  // namespace

NodeMapCard::NodeMapCard(const QList<NodeMapMarker>& markers, QWidget* parent)
    : QWidget(parent),
      markers_(markers),
      focus_(focusPoint(markers)),
      view_(new NodeMapView(optionsFor(focusPoint(markers)), this)) {
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->setMarkers(markers_);
}

NodeMapCard::NodeMapCard(ProviderContainer& container, QWidget* parent)
    : NodeMapCard(container.read(mapNodeMarkersProvider), parent) {
  container.listen(mapNodeMarkersProvider, this,
                   [this](const auto&, const QList<NodeMapMarker>& next) { setMarkers(next); });
}

void NodeMapCard::setMarkers(const QList<NodeMapMarker>& markers) {
  // Stored before focus() runs, which looks for the selected marker in this list.
  markers_ = markers;
  view_->setMarkers(markers_);
  focus();
}

std::optional<GeoPoint> NodeMapCard::focusPoint(const QList<NodeMapMarker>& markers) {
  const auto it = std::find_if(markers.cbegin(), markers.cend(),
                               [](const NodeMapMarker& marker) { return marker.selected; });
  return it == markers.cend() ? std::nullopt : std::optional<GeoPoint>(it->point);
}

void NodeMapCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The exchange returns the old value, so only the first show gets past this line.
  if (std::exchange(shown_, true)) return;
  // Deferred to the event loop, after the show event is handled; destroying the card first cancels
  // the call.
  QTimer::singleShot(0, this, [this] { focus(); });
}

void NodeMapCard::focus() {
  if (const auto point = focus_.step(focusPoint(markers_), view_->camera().zoom()))
    view_->moveCamera(*point, NodeMapFocus::focusZoom);
}
