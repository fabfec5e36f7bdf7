/*
 * Checks the arithmetic and the rules behind the map without showing a widget: where a coordinate
 * lands, which tiles cover a viewport, how a tile turns dark, and when the camera moves. A world
 * pixel is counted from the north-west corner of a square world that is 256 * 2^zoom pixels wide,
 * and the camera and tile tests build on that. The tile cache is the one asynchronous part, so its
 * tests ask for a tile and then poll until it has arrived.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "pages/proxy/node_map_camera.h"
#include "pages/proxy/node_map_circles.h"
#include "pages/proxy/node_map_dark_filter.h"
#include "pages/proxy/node_map_fling.h"
#include "pages/proxy/node_map_focus.h"
#include "pages/proxy/node_map_projection.h"
#include "pages/proxy/node_map_tile_cache.h"
#include "pages/proxy/node_map_tile_layout.h"
#include "test_support.h"

namespace {

// Each point goes to pixels and back at whole and fractional zooms. The points include both
// hemispheres, the equator and a place close to the mercator edge and the date line, where a slip
// in sign or wrapping would show. At zoom 1 the world is 512 pixels wide, so (0, 0) lands on (256,
// 256).
TEST(NodeMapProjection, RoundTripsAndKnownPixels) {
  const GeoPoint points[] = {{0, 0}, {30, 100}, {-33.87, 151.21}, {84.9, -179.9}, {-60, 0.5}};
  for (const double zoom : {1.0, 3.4, 5.8, 6.0})
    for (const GeoPoint& point : points) {
      const GeoPoint back = nodemap::pointAtWorldPixel(nodemap::worldPixel(point, zoom), zoom);
      EXPECT_NEAR(back.latitude, point.latitude, 1e-9) << zoom;
      EXPECT_NEAR(back.longitude, point.longitude, 1e-9) << zoom;
    }
  EXPECT_EQ(nodemap::worldPixel({0, 0}, 1), QPointF(256, 256));
  // The mercator projection sends the pole to infinity, so the latitude has to be limited first;
  // the result is then the world's top left corner.
  const QPointF corner = nodemap::worldPixel({90, -180}, 2);  // beyond the mercator edge
  EXPECT_NEAR(corner.x(), 0, 1e-9);
  EXPECT_NEAR(corner.y(), 0, 1e-6);
}

TEST(NodeMapCamera, ZoomKeepsThePointUnderThePointerAndStaysInLimits) {
  const QSizeF viewport(800, 600);
  NodeMapCamera camera({30, 100}, 3, 1, 6);
  EXPECT_EQ(camera.screenPosition({30, 100}, viewport), QPointF(400, 300));
  const QPointF pointer(650, 120);
  // Remembers the place under the pointer before the zoom changes; afterwards the same place must
  // still be drawn at the same screen position.
  const GeoPoint under =
      nodemap::pointAtWorldPixel(camera.worldTopLeft(viewport) + pointer, camera.zoom());
  camera.zoomAround(pointer, viewport, 4.25);
  EXPECT_DOUBLE_EQ(camera.zoom(), 4.25);
  const QPointF now = camera.screenPosition(under, viewport);
  EXPECT_NEAR(now.x(), pointer.x(), 1e-6);
  EXPECT_NEAR(now.y(), pointer.y(), 1e-6);
  // A zoom beyond the limits given to the constructor is cut to the nearest one: 9 becomes 6 here,
  // and 0.2 becomes 1 in moveTo below.
  camera.zoomAround(pointer, viewport, 9);
  EXPECT_DOUBLE_EQ(camera.zoom(), 6);
  camera.moveTo({0, 0}, 0.2);
  EXPECT_DOUBLE_EQ(camera.zoom(), 1);
  camera.panBy(QPointF(-5000, 0));  // dragged past the world's eastern edge
  EXPECT_NEAR(camera.centre().longitude, 180, 1e-9);
}

TEST(NodeMapTiles, NearestNativeZoomScaledToTheFractionalZoom) {
  const struct {
    double zoom;
    int tileZoom;
  } cases[] = {{1, 1}, {1.49, 1}, {2.5, 3}, {3.2, 3}, {5.8, 6}, {6, 6}};
  // Halves round up, so 2.5 takes the tiles of zoom 3 while 1.49 stays with those of zoom 1.
  for (const auto& c : cases) EXPECT_EQ(nodemap::tileZoomFor(c.zoom), c.tileZoom) << c.zoom;

  // Zoom 3 centred on (0, 0): the four middle tiles exactly fill 512 x 512.
  const QList<NodeMapPlacedTile> whole =
      nodemap::visibleTiles(NodeMapCamera({0, 0}, 3, 1, 6), QSizeF(512, 512));
  // The world is 2048 pixels wide here, so the viewport spans 768 to 1280, which is columns and
  // rows 3 and 4. Tiles that only touch the edge at 1280 must not be listed, and the order runs
  // from the top left to the bottom right tile.
  ASSERT_EQ(whole.size(), 4);
  EXPECT_EQ(whole[0].id, (NodeMapTileId{3, 3, 3}));
  EXPECT_EQ(whole[0].screenRect, QRectF(0, 0, 256, 256));
  EXPECT_EQ(whole[3].id, (NodeMapTileId{3, 4, 4}));

  // Zoom 3.4 draws zoom-3 tiles 2^0.4 times larger.
  const QList<NodeMapPlacedTile> scaled =
      nodemap::visibleTiles(NodeMapCamera({0, 0}, 3.4, 1, 6), QSizeF(512, 512));
  ASSERT_FALSE(scaled.isEmpty());
  EXPECT_EQ(scaled[0].id.zoom, 3);
  EXPECT_NEAR(scaled[0].screenRect.width(), 256 * std::exp2(0.4), 1e-9);

  // At zoom 1 a wide viewport repeats the world's two columns to both edges; its two rows stay.
  const QList<NodeMapPlacedTile> world =
      nodemap::visibleTiles(NodeMapCamera({0, 0}, 1, 1, 6), QSizeF(2000, 1500));
  // The world is 512 pixels wide and the viewport spans -744 to 1256 across, which touches columns
  // -3 to 4. Eight columns in two rows make 16 tiles. Columns wrap modulo 2, so -3 is tile 1 and 4
  // is tile 0; rows do not wrap.
  ASSERT_EQ(world.size(), 16);
  EXPECT_EQ(world.first().id, (NodeMapTileId{1, 1, 0}));
  EXPECT_LE(world.first().screenRect.left(), 0);
  EXPECT_GE(world.last().screenRect.right(), 2000);
  EXPECT_EQ(world.last().id, (NodeMapTileId{1, 0, 1}));
  for (const NodeMapPlacedTile& tile : world) EXPECT_LE(tile.screenRect.bottom(), 1500);
}

// Tiles come from a worker: asked for, they are not there at once, and the cache says when they
// are.
TEST(NodeMapTiles, AssetTilesLoadOnAWorkerAndAMissingTileIsTransparent) {
  int ready = 0;
  NodeMapTileCache tiles([&](const NodeMapTileId&) { ++ready; });
  // Asks once with tile, which starts the load, then polls with cachedTile. If the tile never
  // comes, a null image is returned, so the size checks fail instead of an empty optional being
  // read.
  const auto loaded = [&](const NodeMapTileId& id, bool dark) {
    EXPECT_FALSE(tiles.tile(id, dark).has_value());
    EXPECT_TRUE(waitUntil([&] { return tiles.cachedTile(id, dark).has_value(); }));
    return tiles.tile(id, dark).value_or(QImage());
  };
  const QImage land = loaded({2, 3, 1}, false);  // north-east Asia
  EXPECT_EQ(land.size(), QSize(256, 256));
  const QImage darkLand = loaded({2, 3, 1}, true);
  EXPECT_EQ(darkLand, nodemap::darkTile(land));
  // Zoom 1 has only columns and rows 0 and 1, so no tile can exist at 7, 9. The cache still
  // answers with a one pixel transparent image, so the wait ends as it does for a real tile.
  const QImage missing = loaded({1, 7, 9}, false);
  EXPECT_EQ(missing.size(), QSize(1, 1));
  EXPECT_EQ(qAlpha(missing.pixel(0, 0)), 0);
  EXPECT_EQ(loaded({1, 7, 9}, true).size(), QSize(1, 1));
  // One call for each of the four loads above; the light and the dark copy of a tile are announced
  // separately.
  EXPECT_EQ(ready, 4);
}

// Palette tiles stay one byte a pixel, and their dark copy is the matrix over every pixel.
TEST(NodeMapTiles, PaletteTilesStayCompactAndFilterAsFullColourOnes) {
  NodeMapTileCache tiles;
  const NodeMapTileId land{2, 3, 1};
  EXPECT_FALSE(tiles.tile(land, true).has_value());
  ASSERT_TRUE(waitUntil([&] { return tiles.cachedTile(land, true).has_value(); }));
  // Only the dark tile was asked for, yet the light one is read without a check: loading a dark
  // tile must leave its light source in the cache too.
  const QImage light = *tiles.cachedTile(land, false);
  const QImage dark = *tiles.cachedTile(land, true);
  EXPECT_EQ(light.format(), QImage::Format_Indexed8);
  EXPECT_LE(light.sizeInBytes(), 256 * 256);
  const QImage fullColour = light.convertToFormat(QImage::Format_ARGB32);
  // Both sides are brought to one pixel format, because images of different formats do not compare
  // equal.
  EXPECT_EQ(dark.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            nodemap::darkTile(fullColour));
}

TEST(NodeMapDarkFilter, AppliesTheMatrixAndKeepsAlpha) {
  QImage tile(3, 1, QImage::Format_ARGB32);
  tile.setPixel(0, 0, qRgba(205, 205, 205, 255));
  tile.setPixel(1, 0, qRgba(10, 100, 200, 255));
  tile.setPixel(2, 0, qRgba(0, 0, 0, 0));
  const QImage dark = nodemap::darkTile(tile).convertToFormat(QImage::Format_ARGB32);
  // For a grey pixel the matrix comes down to 255 minus the value, so 205 gives 50.
  EXPECT_EQ(dark.pixel(0, 0), qRgba(50, 50, 50, 255));  // light grey land turns dark grey
  // R' = 5.74 - 143 - 28.8 + 255; G' = -4.26 - 43 - 28.8 + 255; B' = -4.26 - 143 + 171.2 + 255.
  EXPECT_EQ(dark.pixel(1, 0), qRgba(89, 179, 255, 255));
  EXPECT_EQ(qAlpha(dark.pixel(2, 0)), 0);
}

TEST(NodeMapCircles, SelectedMarkerRingedAndTheOthersFaded) {
  const QList<NodeMapMarker> markers = {{{35.68, 139.69}, false}, {{40.71, -74.0}, true}};
  const QList<NodeMapCircle> circles = nodemap::markerCircles(markers);
  ASSERT_EQ(circles.size(), 5);  // halo and dot, then halo, dot and ring
  EXPECT_EQ(circles[0].radius, 8);
  // With a selection in the list the other markers are drawn at 0.65 of their strength, on top of
  // the halo's own 0.28: 0.28 * 0.65 * 255 is 46.4, so the alpha is 46.
  EXPECT_EQ(circles[0].fill.rgba(), QColor(33, 150, 243, qRound(0.28 * 0.65 * 255)).rgba());
  EXPECT_EQ(circles[0].borderWidth, 0);
  EXPECT_EQ(circles[1].radius, 4.5);
  EXPECT_EQ(circles[1].fill.rgba(), QColor(33, 150, 243, qRound(0.65 * 255)).rgba());
  EXPECT_EQ(circles[1].border.rgba(), QColor(255, 255, 255, qRound(0.65 * 255)).rgba());
  EXPECT_EQ(circles[1].borderWidth, 0.8);
  EXPECT_EQ(circles[2].fill.rgba(), QColor(76, 175, 80, qRound(0.45 * 255)).rgba());
  EXPECT_EQ(circles[2].radius, 9);
  EXPECT_EQ(circles[3].fill.rgba(), QColor(76, 175, 80).rgba());
  EXPECT_EQ(circles[3].borderWidth, 1.5);
  EXPECT_EQ(circles[4].fill.alpha(), 0);
  EXPECT_EQ(circles[4].border.rgba(), QColor(76, 175, 80, qRound(0.6 * 255)).rgba());
  EXPECT_EQ(circles[4].borderWidth, 2);

  // Without a selection every marker is at full strength.
  const QList<NodeMapCircle> plain = nodemap::markerCircles({{{1, 1}, false}});
  ASSERT_EQ(plain.size(), 2);
  EXPECT_EQ(plain[1].fill.rgba(), QColor(33, 150, 243).rgba());
  EXPECT_TRUE(nodemap::markerCircles({}).isEmpty());
}

TEST(NodeMapFocus, MovesOnANewPointOrWhenZoomedOutBelowFour) {
  const GeoPoint tokyo{35.68, 139.69};
  const GeoPoint paris{48.86, 2.35};
  NodeMapFocus focus(tokyo);
  const struct {
    std::optional<GeoPoint> point;
    double zoom;
    std::optional<GeoPoint> moveTo;
  } steps[] = {
      {tokyo, 5.8, std::nullopt},  // the first frame keeps the initial camera
      {std::nullopt, 2, std::nullopt},
      {tokyo, 4, std::nullopt},
      {tokyo, 3.99, tokyo},  // zoomed out: back to the selection
      {paris, 5.8, paris},
      {paris, 6, std::nullopt},
  };
  // The steps run on one object, so their order matters. The second step has no point and must not
  // clear the remembered one: the third returns to Tokyo and still causes no move. Zoom 4 itself
  // does not count as zoomed out, while 3.99 does.
  for (const auto& s : steps) EXPECT_EQ(focus.step(s.point, s.zoom), s.moveTo) << s.zoom;
  // Built without a point, the focus treats the first one it sees as new and moves to it.
  EXPECT_EQ(NodeMapFocus(std::nullopt).step(tokyo, 5.8), tokyo);
}

TEST(NodeMapFling, GlidesFromTheReleaseSpeedAndSlowsDown) {
  NodeMapFling fling;
  fling.track({0, 0}, 1000);
  fling.track({50, 0}, 1050);
  fling.track({100, 0}, 1100);
  ASSERT_TRUE(fling.release(1100));  // 1000 px/s to the right
  const QPointF first = fling.advance(0.016);
  // The speed falls exponentially at rate 4, so the first step covers 1000 / 4 * (1 - e^(-0.064)),
  // about 15.5 pixels.
  EXPECT_NEAR(first.x(), 15.5, 0.5);
  EXPECT_EQ(first.y(), 0);
  QPointF total = first;
  // The count limits the loop to 3.2 seconds of gliding, so a fling that never stops fails the
  // next check instead of hanging the test.
  for (int i = 0; i < 200 && fling.active(); ++i) total += fling.advance(0.016);
  EXPECT_FALSE(fling.active());
  EXPECT_NEAR(total.x(), 1000.0 / 4, 15);  // speed / decay rate

  fling.track({0, 0}, 2000);
  fling.track({100, 0}, 2050);
  EXPECT_FALSE(fling.release(2400));  // held still before letting go
  fling.track({0, 0}, 3000);
  // A single sample gives no distance over time and therefore no speed.
  EXPECT_FALSE(fling.release(3000));  // a click
}

}  // namespace
