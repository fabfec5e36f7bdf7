/*
 * Encodes text with libqrencode and paints the modules one by one onto a square image, dark on
 * light or the reverse.
 */
#include "pages/support/invite_qr.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

namespace {

constexpr int kPadding = 10;

struct QrCodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QImage inviteQrImage(const QString& text, bool dark, int size) {
  const QByteArray data = text.toUtf8();
  const std::unique_ptr<QRcode, QrCodeFree> code(
      QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
  // Encoding fails for text too long for a QR code, for example; the null image lets the caller
  // show text instead.
  if (!code || code->width <= 0) return {};
  QImage image(size, size, QImage::Format_RGB32);
  const QColor background = dark ? QColor(Qt::black) : QColor(Qt::white);
  const QColor module = dark ? QColor(Qt::white) : QColor(Qt::black);
  image.fill(background);
  QPainter painter(&image);
  // The cell size stays fractional so the code fills the padded area: 25 modules on 200 pixels
  // give 180 / 25 = 7.2.
  const double cell = double(size - 2 * kPadding) / code->width;
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      if (code->data[y * code->width + x] & 1)
        painter.fillRect(QRectF(kPadding + x * cell, kPadding + y * cell, cell, cell), module);
  return image;
}
