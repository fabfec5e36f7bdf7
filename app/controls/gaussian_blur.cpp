/*
 * Approximates a Gaussian blur by three box blurs, each a row pass into a scratch image and a
 * column pass back. Running sums make the cost per pixel independent of the radius. Both images
 * have the same size and format, so one stride, counted in pixels, serves both.
 */
#include "controls/gaussian_blur.h"

#include <QList>
#include <cmath>
#include <vector>

namespace {

constexpr int kPasses = 3;

// The widths of the three boxes whose sequence comes closest to a Gaussian of the sigma.
QList<int> boxWidths(qreal sigma) {
  // The width that three equal boxes would need to match the sigma's variance. It is rarely an odd
  // whole number, so the two nearest odd widths are mixed. For sigma 2 it is about 4.12, which
  // gives 3 and 5; lowerCount is 1.5, rounded to 2, and the widths are 3, 3, 5.
  const qreal ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
  int lower = int(std::floor(ideal));
  // Only an odd box has a centre pixel, and so a whole radius.
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const qreal lowerCount =
      (12 * sigma * sigma - kPasses * lower * lower - 4 * kPasses * lower - 3 * kPasses) /
      (-4 * lower - 4);
  const int lowers = int(std::round(lowerCount));
  QList<int> widths;
  for (int pass = 0; pass < kPasses; ++pass) widths.append(pass < lowers ? lower : upper);
  return widths;
}

// Reflects an index at the edges, repeating the edge pixel: with length 5, -1 becomes 0 and 6
// becomes 3. The loop repeats for radii larger than the picture. The length must be positive.
int mirrored(int index, int length) {
  while (index < 0 || index >= length) index = index < 0 ? -index - 1 : 2 * length - index - 1;
  return index;
}

// Running sums of the four channels over a box, averaged by a multiplication (16.16 fixed
// point) instead of four divisions per pixel.
struct Sums {
  int a = 0, r = 0, g = 0, b = 0;

  void add(QRgb pixel) {
    a += qAlpha(pixel);
    r += qRed(pixel);
    g += qGreen(pixel);
    b += qBlue(pixel);
  }
  void remove(QRgb pixel) {
    a -= qAlpha(pixel);
    r -= qRed(pixel);
    g -= qGreen(pixel);
    b -= qBlue(pixel);
  }
  static QRgb mean(int a, int r, int g, int b, int scale) {
    // Adding half before the shift rounds to nearest. A sum is at most 255 times the window, so
    // its product with the scale stays within 255 * 65536 and fits an int.
    constexpr int half = 1 << 15;
    return qRgba((r * scale + half) >> 16, (g * scale + half) >> 16, (b * scale + half) >> 16,
                 (a * scale + half) >> 16);
  }
};

int scaleOf(int window) { return (1 << 16) / window; }

// A box of radius `radius` along every row.
void rowPass(const QRgb* in, QRgb* out, int width, int height, int stride, int radius) {
  const int scale = scaleOf(2 * radius + 1);
  for (int y = 0; y < height; ++y) {
    const QRgb* from = in + qsizetype(y) * stride;
    QRgb* to = out + qsizetype(y) * stride;
    Sums sums;
    for (int k = -radius; k <= radius; ++k) sums.add(from[mirrored(k, width)]);
    for (int x = 0; x < width; ++x) {
      to[x] = Sums::mean(sums.a, sums.r, sums.g, sums.b, scale);
      // The window slides by dropping its left pixel and taking the next on the right. The input
      // is read again here after the output is written, so the two buffers must differ.
      sums.remove(from[mirrored(x - radius, width)]);
      sums.add(from[mirrored(x + radius + 1, width)]);
    }
  }
}

// A box of radius `radius` down every column, a row at a time so that memory is read in order.
void columnPass(const QRgb* in, QRgb* out, int width, int height, int stride, int radius) {
  const int scale = scaleOf(2 * radius + 1);
  // One running sum per column, all moved down together by a row.
  std::vector<Sums> sums(static_cast<std::size_t>(width));
  const auto row = [&](int y) { return in + qsizetype(mirrored(y, height)) * stride; };
  for (int k = -radius; k <= radius; ++k) {
    const QRgb* from = row(k);
    for (int x = 0; x < width; ++x) sums[std::size_t(x)].add(from[x]);
  }
  for (int y = 0; y < height; ++y) {
    QRgb* to = out + qsizetype(y) * stride;
    const QRgb* leaving = row(y - radius);
    const QRgb* entering = row(y + radius + 1);
    for (int x = 0; x < width; ++x) {
      Sums& column = sums[std::size_t(x)];
      to[x] = Sums::mean(column.a, column.r, column.g, column.b, scale);
      column.remove(leaving[x]);
      column.add(entering[x]);
    }
  }
}

}  // namespace

QImage gaussianBlurred(const QImage& picture, qreal sigma) {
  // With premultiplied channels, transparent pixels add no colour to their neighbours.
  QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (sigma <= 0 || image.isNull()) return image;
  const int width = image.width();
  const int height = image.height();
  const int rowStep = int(image.bytesPerLine() / sizeof(QRgb));
  QImage scratch(image.size(), image.format());
  // bits() detaches the image, so the caller's picture stays unchanged even when the conversion
  // shared its data.
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  auto* spare = reinterpret_cast<QRgb*>(scratch.bits());
  for (const int box : boxWidths(sigma)) {
    const int radius = (box - 1) / 2;
    rowPass(pixels, spare, width, height, rowStep, radius);
    columnPass(spare, pixels, width, height, rowStep, radius);
  }
  image.setDevicePixelRatio(picture.devicePixelRatio());
  return image;
}
