/*
 * Recolours a tile through one matrix, applied to the palette where there is one and otherwise to
 * each pixel.
 */
#include "pages/proxy/node_map_dark_filter.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace nodemap {
namespace {

int channel(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

QRgb darkColour(QRgb p) {
  const double r = qRed(p);
  const double g = qGreen(p);
  const double b = qBlue(p);
  // White sums to -255 + 255 = 0 in each channel and black gives 255; pure red reaches about 401
  // in the first channel and is clamped.
  return qRgba(channel(0.574 * r - 1.43 * g - 0.144 * b + 255),
               channel(-0.426 * r - 0.43 * g - 0.144 * b + 255),
               channel(-0.426 * r - 1.43 * g + 0.856 * b + 255), qAlpha(p));
}

}  // namespace

QImage darkTile(const QImage& tile) {
  if (tile.format() == QImage::Format_Indexed8) {
    QImage out = tile;
    QList<QRgb> colours = tile.colorTable();
    for (QRgb& colour : colours) colour = darkColour(colour);
    out.setColorTable(colours);
    return out;
  }
  // Straight alpha is needed here, as the constant 255 would distort premultiplied colours.
  QImage out = tile.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] = darkColour(line[x]);
  }
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace nodemap
