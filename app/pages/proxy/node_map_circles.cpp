/*
 * Turns each marker into circles in drawing order, the halo below the dot and the ring last.
 * Positions stay geographic, while the radii are fixed and do not grow with the zoom.
 */
#include "pages/proxy/node_map_circles.h"

#include <algorithm>

namespace nodemap {
namespace {

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

}  // namespace

QList<NodeMapCircle> markerCircles(const QList<NodeMapMarker>& markers) {
  const QColor blue(33, 150, 243);
  const QColor green(76, 175, 80);
  const QColor white(255, 255, 255);
  const bool any = std::any_of(markers.cbegin(), markers.cend(),
                               [](const NodeMapMarker& marker) { return marker.selected; });
  QList<NodeMapCircle> circles;
  for (const NodeMapMarker& marker : markers) {
    const bool selected = marker.selected;
    // With another marker selected, a halo has opacity 0.28 × 0.65 = 0.182 and its dot 0.65; with
    // none selected both keep their full values.
    const double f = !selected && any ? 0.65 : 1.0;
    const QColor colour = selected ? green : blue;
    circles.append({marker.point, selected ? 9.0 : 8.0,
                    withOpacity(colour, (selected ? 0.45 : 0.28) * f), Qt::transparent, 0});
    circles.append({marker.point, selected ? 5.0 : 4.5, withOpacity(colour, f),
                    withOpacity(white, f), selected ? 1.5 : 0.8});
    if (selected)
      circles.append({marker.point, 9.0, Qt::transparent, withOpacity(green, 0.6), 2.0});
  }
  return circles;
}

}  // namespace nodemap
