// The dashboard's node map at 1280 x 800 with 60 markers, offscreen: the time of every frame
// drawn, the first one included, while its tiles are decoded on a worker and arrive, while
// dragging over decoded tiles, while zooming into tiles not decoded yet and through fractional
// levels, and in the dark theme (whose filtered tiles are made on the worker too). The UI thread
// draws each frame with what is there; a frame over 16 ms is a dropped one.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "pages/proxy/node_map_view.h"
#include "slice_report.h"

namespace {

constexpr int kFrames = 200;

qint64 longestFrame = 0;

qint64 drawFrame(NodeMapView& view, QImage& target) {
  QElapsedTimer clock;
  clock.start();
  view.render(&target);
  const qint64 spent = clock.nsecsElapsed();
  longestFrame = std::max(longestFrame, spent);
  return spent;
}

// Each step moves the camera and draws a frame; then frames follow, at the pace of a 60 Hz
// display, until every tile the view asked for is there.
void measure(const char* what, NodeMapView& view, int frames,
             const std::function<void(int)>& step) {
  QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<qint64> slices;
  for (int i = 0; i < frames; ++i) {
    step(i);
    slices.push_back(drawFrame(view, target));
    QCoreApplication::processEvents();
  }
  int waiting = 0;
  while (view.tilesPending()) {
    QThread::msleep(16);
    QCoreApplication::processEvents();
    slices.push_back(drawFrame(view, target));
    ++waiting;
  }
  reportSlices(what, slices);
  if (waiting > 0) std::printf("%-44s %d frames until every tile was there\n", "", waiting);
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

  measure("first frame, tiles on their way", view, 1, [](int) {});
  measure("drag over decoded tiles", view, kFrames, [&](int i) {
    view.moveCamera({35.68, 139.69 - (i % 20) * 0.05}, 5.8);
  });
  measure("zoom into tiles not decoded yet", view, 20, [&](int i) {
    view.moveCamera({48.85, 2.35}, 4.5 + 1.5 * i / 19);
  });
  measure("fractional zoom sweep 3 .. 6", view, kFrames, [&](int i) {
    view.moveCamera({35.68, 139.69}, 3 + 3.0 * (i % 50) / 49);
  });
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::dark, SchemeVariant::tonalSpot));
  measure("dark, first frame (filtered tiles on their way)", view, 1, [&](int) {
    view.moveCamera({35.68, 139.69}, 5.8);
  });
  measure("dark, drag over filtered tiles", view, kFrames, [&](int i) {
    view.moveCamera({35.68, 139.69 - (i % 20) * 0.05}, 5.8);
  });
  std::printf("longest frame of all: %.3f ms\n", double(longestFrame) / 1e6);
  return 0;
}
