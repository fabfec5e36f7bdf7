#include "controls/gaussian_blur.h"

#include <QList>
#include <cmath>

namespace {

constexpr int kPasses = 3;

// The widths of the three boxes whose sequence comes closest to a Gaussian of the sigma.
QList<int> boxWidths(qreal sigma) {
  const qreal ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
  int lower = int(std::floor(ideal));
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

int mirrored(int index, int length) {
  while (index < 0 || index >= length) index = index < 0 ? -index - 1 : 2 * length - index - 1;
  return index;
}

struct Sums {
  int a = 0, r = 0, g = 0, b = 0;
  void add(QRgb pixel, int sign) {
    a += sign * qAlpha(pixel);
    r += sign * qRed(pixel);
    g += sign * qGreen(pixel);
    b += sign * qBlue(pixel);
  }
  QRgb mean(int window) const {
    const int half = window / 2;
    return qRgba((r + half) / window, (g + half) / window, (b + half) / window,
                 (a + half) / window);
  }
};

// One box of radius `radius` along `lines` lines of `length` pixels; `step` pixels between
// neighbours of a line, `lineStep` between the starts of lines.
void boxPass(const QRgb* in, QRgb* out, int length, int lines, int step, int lineStep, int radius) {
  const int window = 2 * radius + 1;
  for (int line = 0; line < lines; ++line) {
    const QRgb* from = in + qsizetype(line) * lineStep;
    QRgb* to = out + qsizetype(line) * lineStep;
    Sums sums;
    for (int k = -radius; k <= radius; ++k) sums.add(from[mirrored(k, length) * step], 1);
    for (int i = 0; i < length; ++i) {
      to[i * step] = sums.mean(window);
      sums.add(from[mirrored(i - radius, length) * step], -1);
      sums.add(from[mirrored(i + radius + 1, length) * step], 1);
    }
  }
}

}  // namespace

QImage gaussianBlurred(const QImage& picture, qreal sigma) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (sigma <= 0 || image.isNull()) return image;
  const int width = image.width();
  const int height = image.height();
  const int rowStep = int(image.bytesPerLine() / sizeof(QRgb));
  QImage scratch(image.size(), image.format());
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  auto* spare = reinterpret_cast<QRgb*>(scratch.bits());
  for (const int box : boxWidths(sigma)) {
    const int radius = (box - 1) / 2;
    boxPass(pixels, spare, width, height, 1, rowStep, radius);
    boxPass(spare, pixels, height, width, rowStep, 1, radius);
  }
  image.setDevicePixelRatio(picture.devicePixelRatio());
  return image;
}
