/*
 * Encodes text with libqrencode and paints the resulting matrix into a square image, with a border
 * of two background modules on each side.
 */
#include "pages/store/qr_code_image.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

std::optional<QImage> qrCodeImage(const QString& text, int size, QColor foreground,
                                  QColor background) {
  const QByteArray data = text.toUtf8();
  // Version 0 lets the library pick the smallest symbol that holds the data; the deleter frees it
  // on each return.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(data.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code || code->width <= 0) return std::nullopt;
  constexpr int quietModules = 2;
  const int modules = code->width + 2 * quietModules;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  // Kept fractional so that the code fills the image: 25 modules plus 4 of border in 204 px make
  // about 7.03 px each.
  const qreal module = qreal(size) / modules;
  // Only bit 0 of a module's byte tells dark from light; the higher bits hold other flags of the
  // library.
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      if (code->data[y * code->width + x] & 1)
        painter.fillRect(
            QRectF((x + quietModules) * module, (y + quietModules) * module, module, module),
            foreground);
  return image;
}
