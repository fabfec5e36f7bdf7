/*
 * Shows the map view and its card in a window, then checks drawn pixels and the camera's response
 * to mouse, wheel and pinch events. Colours are compared within a small tolerance after working
 * out the expected blend by hand. Markers are drawn without waiting for tiles, but a check of the
 * land itself needs one frame to request the tiles and a second to draw them. The card tests set
 * markers and move the camera directly to see when the selection wins over the user's own
 * position.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "pages/proxy/node_map_card.h"
#include "pages/proxy/node_map_view.h"
#include "test_support.h"

namespace {

constexpr GeoPoint tokyo{35.68, 139.69};
constexpr GeoPoint osaka{34.69, 135.5};

ColorScheme scheme(Brightness brightness) {
  return generateColorScheme(0xFF6750A4, brightness, SchemeVariant::tonalSpot);
}

// The expected pixel of a colour drawn at the map's opacity over its background.
QColor blended(const QColor& top, const QColor& background, double opacity) {
  // A linear mix per channel. The blue dot at 0.65 over black, for example, turns red 33 into 21
  // and blue 243 into 158.
  const auto mix = [&](int a, int b) { return qRound(a * opacity + b * (1 - opacity)); };
  return QColor(mix(top.red(), background.red()), mix(top.green(), background.green()),
                mix(top.blue(), background.blue()));
}

// A channel may differ by 3, which leaves room for the rounding of each blending step.
void expectNear(const QColor& actual, const QColor& expected) {
  EXPECT_NEAR(actual.red(), expected.red(), 3) << actual.name().toStdString();
  EXPECT_NEAR(actual.green(), expected.green(), 3) << actual.name().toStdString();
  EXPECT_NEAR(actual.blue(), expected.blue(), 3) << actual.name().toStdString();
}

class NodeMapViewTest : public ::testing::Test {
 protected:
  // A frame once the tiles it asked for came from their worker.
  static QImage withTiles(NodeMapView& view) {
    // Drawing is what requests the tiles, so the first frame is thrown away. A theme change needs
    // this again, because dark and light tiles are loaded separately.
    view.grab();
    EXPECT_TRUE(waitUntil([&] { return !view.tilesPending(); }));
    return view.grab().toImage();
  }

  void show(QWidget& widget, Brightness brightness = Brightness::light) {
    applyTheme(window, scheme(brightness));
    // The window becomes the owner, so the tests create their widgets with new and never delete
    // them.
    widget.setParent(&window);
    widget.setGeometry(0, 0, 600, 400);
    window.resize(600, 400);
    window.show();
    QCoreApplication::processEvents();
  }

  QWidget window;
};

TEST_F(NodeMapViewTest, SelectedMarkerPixelIsGreenAtTheMapsOpacity) {
  NodeMapOptions options;
  // The camera is centred on the selected marker, so its dot lies in the middle of the 600 x 400
  // widget, at (300, 200).
  options.centre = tokyo;
  options.zoom = 5.8;
  auto* view = new NodeMapView(options);
  view->setMarkers({{osaka, false}, {tokyo, true}});
  show(*view);
  const QImage image = view->grab().toImage();
  const QColor surfaceLow = QColor::fromRgba(scheme(Brightness::light).surfaceContainerLow);
  // The selected dot in the middle, the faded blue dot of Osaka to its west.
  expectNear(image.pixelColor(300, 200), blended(QColor(76, 175, 80), surfaceLow, 0.92));
  const QPointF west = view->camera().screenPosition(osaka, view->size());
  const QColor dot = blended(QColor(33, 150, 243), QColor::fromRgba(0), 0.65);
  // The faded dot lies over its own halo and the map, so its exact colour is not fixed. Blue has
  // to lead red by 60; the dot alone gives about (243 - 33) * 0.65 * 0.92, or 125.
  EXPECT_GT(image.pixelColor(west.toPoint()).blue(), image.pixelColor(west.toPoint()).red() + 60)
      << dot.name().toStdString();
  // Far out at sea only the background shows through the transparent tiles.
  NodeMapOptions sea;
  sea.centre = {-40, -130};
  sea.zoom = 4;
  auto* ocean = new NodeMapView(sea);
  show(*ocean);
  expectNear(ocean->grab().toImage().pixelColor(300, 200), surfaceLow);
}

TEST_F(NodeMapViewTest, DarkThemeSeesTheLandThroughTheMatrix) {
  NodeMapOptions options;
  options.centre = {50, 90};  // inland Asia
  options.zoom = 4;
  // At full opacity nothing of the background mixes in, so the pixel is the tile's own colour: 205
  // in the light theme and 255 - 205 = 50 in the dark one.
  options.opacity = 1;
  auto* view = new NodeMapView(options);
  show(*view, Brightness::dark);
  expectNear(withTiles(*view).pixelColor(300, 200), QColor(50, 50, 50));
  applyTheme(window, scheme(Brightness::light));
  expectNear(withTiles(*view).pixelColor(300, 200), QColor(205, 205, 205));
}

TEST_F(NodeMapViewTest, DragPansAndTheWheelZoomsAroundThePointer) {
  auto* view = new NodeMapView(NodeMapOptions{});
  show(*view);
  EXPECT_EQ(view->camera().centre(), (GeoPoint{30, 100}));
  EXPECT_EQ(view->camera().zoom(), 3);
  const GeoPoint start = view->camera().centre();
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseMove(view, QPoint(350, 200));
  QTest::mouseMove(view, QPoint(400, 200));
  QTest::qWait(150);  // stopped before letting go: no glide
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(400, 200));
  // 100 px at zoom 3 (2048 px for 360 degrees) moves the centre west.
  EXPECT_NEAR(view->camera().centre().longitude, start.longitude - 100 * 360.0 / 2048, 1e-6);
  EXPECT_NEAR(view->camera().centre().latitude, start.latitude, 1e-6);

  const QPointF pointer(120, 80);
  const QPointF world = view->camera().worldTopLeft(view->size()) + pointer;
  const GeoPoint under = NodeMapCamera(view->camera()).centre();
  // The angle of 240 is two notches of 120 and raises the zoom from 3 to 4, so one notch is worth
  // half a level.
  QWheelEvent wheel(pointer, view->mapToGlobal(pointer), {}, QPoint(0, 240), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_DOUBLE_EQ(view->camera().zoom(), 4);
  const QPointF after = view->camera().worldTopLeft(view->size()) + pointer;
  EXPECT_NEAR(after.x(), world.x() * 2, 1e-6);  // the same place, twice as far at one level more
  EXPECT_NEAR(after.y(), world.y() * 2, 1e-6);
  // The pointer is away from the middle, so keeping its place fixed has to move the centre.
  EXPECT_NE(view->camera().centre(), under);

  // A touchpad pinch that doubles the size is one zoom level; the limit holds.
  QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                            QPointF(300, 200), QPointF(300, 200),
                            view->mapToGlobal(QPointF(300, 200)), 1.0, QPointF());
  QApplication::sendEvent(view, &pinch);
  EXPECT_DOUBLE_EQ(view->camera().zoom(), 5);
  QApplication::sendEvent(view, &pinch);
  // The zoom goes from 5 to 6 with the first of these two pinches and is held at 6 by the second.
  QApplication::sendEvent(view, &pinch);
  EXPECT_DOUBLE_EQ(view->camera().zoom(), 6);
}

TEST_F(NodeMapViewTest, CardFollowsTheSelectionUnlessTheUserStaysZoomedIn) {
  auto* card = new NodeMapCard(QList<NodeMapMarker>{{osaka, false}, {tokyo, true}});
  show(*card);
  QCoreApplication::processEvents();
  NodeMapView& view = card->view();
  EXPECT_EQ(view.camera().centre(), tokyo);
  EXPECT_DOUBLE_EQ(view.camera().zoom(), 5.8);

  view.moveCamera({0, 0}, 4.5);
  // The same markers are set again on purpose: the selection has not changed, so the zoom alone
  // decides whether the camera goes back. It stays at 4.5 and returns from 2, as the limit is 4.
  card->setMarkers({{osaka, false}, {tokyo, true}});
  EXPECT_EQ(view.camera().centre(), (GeoPoint{0, 0}));  // zoomed in: left where the user put it
  view.moveCamera({0, 0}, 2);
  card->setMarkers({{osaka, false}, {tokyo, true}});
  EXPECT_EQ(view.camera().centre(), tokyo);  // zoomed out: back to the selection
  EXPECT_DOUBLE_EQ(view.camera().zoom(), 5.8);
  // A new selection moves the camera whatever the zoom.
  card->setMarkers({{osaka, true}, {tokyo, false}});
  EXPECT_EQ(view.camera().centre(), osaka);
  card->setMarkers({});
  // With no markers there is nothing to follow, and the camera keeps its last place.
  EXPECT_EQ(view.camera().centre(), osaka);
}

TEST_F(NodeMapViewTest, CardWithoutASelectionOpensOnTheDefaultCentre) {
  auto* card = new NodeMapCard(QList<NodeMapMarker>{{osaka, false}});
  show(*card);
  QCoreApplication::processEvents();
  // An unselected marker does not attract the camera; the centre and zoom are those of default
  // NodeMapOptions.
  EXPECT_EQ(card->view().camera().centre(), (GeoPoint{30, 100}));
  EXPECT_DOUBLE_EQ(card->view().camera().zoom(), 3);
  // The map takes no keyboard focus, so it is no stop when tabbing through the page.
  EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);
}

}  // namespace
