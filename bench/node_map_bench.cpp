// The dashboard's node map at 1280 x 800 with 60 markers, offscreen: the time to draw a frame
// with the tiles decoded for the first time, while dragging over cached tiles, while zooming
// through fractional levels, and in the dark theme (whose filtered tiles are made once).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <functional>
#include <vector>

#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "pages/proxy/node_map_view.h"
#include "slice_report.h"

namespace {

constexpr int kFrames = 200;

void measure(const char* what, NodeMapView& view, int frames,
             const std::function<void(int)>& step) {
  QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<qint64> slices;
  for (int i = 0; i < frames; ++i) {
    step(i);
    QElapsedTimer clock;
    clock.start();
    view.render(&target);
    slices.push_back(clock.nsecsElapsed());
  }
  reportSlices(what, slices);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  NodeMapOptions options;
  options.centre = {35.68, 139.69};
  options.zoom = 5.8;
  NodeMapView view(options);
  view.resize(1280, 800);
  QList<NodeMapMarker> markers;
  for (int i = 0; i < 60; ++i)
    markers.append({{20.0 + (i % 10) * 3.0, 100.0 + (i / 10) * 7.0}, i == 7});
  view.setMarkers(markers);

  measure("first frame, tiles decoded", view, 1, [](int) {});
  measure("drag over cached tiles", view, kFrames, [&](int i) {
    view.moveCamera({35.68, 139.69 - (i % 20) * 0.05}, 5.8);
  });
  measure("fractional zoom sweep 3 .. 6", view, kFrames, [&](int i) {
    view.moveCamera({35.68, 139.69}, 3 + 3.0 * (i % 50) / 49);
  });
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::dark, SchemeVariant::tonalSpot));
  measure("dark, first frame (filtered tiles made)", view, 1, [&](int) {
    view.moveCamera({35.68, 139.69}, 5.8);
  });
  measure("dark, drag over cached tiles", view, kFrames, [&](int i) {
    view.moveCamera({35.68, 139.69 - (i % 20) * 0.05}, 5.8);
  });
  return 0;
}
