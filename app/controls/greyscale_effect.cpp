/*
 * Renders the source widget to a pixmap, replaces each pixel's colour by its weighted brightness
 * plus 30, and draws the result at the source's offset.
 */
#include "controls/greyscale_effect.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

QImage GreyscaleEffect::greyed(QImage image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      // Pure red gives 54.2 + 30, rounded to 84; white would reach 285 and is capped at 255.
      const int grey = std::min(
          255, qRound(0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel) + 30));
      line[x] = qRgba(grey, grey, grey, qAlpha(pixel));
    }
  }
  return image;
}

void GreyscaleEffect::draw(QPainter* painter) {
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
  // Straight (not premultiplied) channels, so the matrix applies to the colour as seen.
  painter->drawImage(offset, greyed(pixmap.toImage()));
}
