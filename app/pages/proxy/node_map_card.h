// The node map behind the dashboard: the markers of the shown groups, and the camera following
// the selected node.
#pragma once

#include <QWidget>
#include <optional>

#include "model/node_map_marker.h"
#include "pages/proxy/node_map_focus.h"

class NodeMapView;
class ProviderContainer;

class NodeMapCard : public QWidget {
  Q_OBJECT

 public:
  NodeMapCard(const QList<NodeMapMarker>& markers, QWidget* parent = nullptr);
  // Follows the markers of the container's node map.
  NodeMapCard(ProviderContainer& container, QWidget* parent = nullptr);

  void setMarkers(const QList<NodeMapMarker>& markers);
  NodeMapView& view() const { return *view_; }

  // The position of the first selected marker.
  static std::optional<GeoPoint> focusPoint(const QList<NodeMapMarker>& markers);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void focus();

  QList<NodeMapMarker> markers_;
  NodeMapFocus focus_;
  NodeMapView* view_;
  bool shown_ = false;
};
