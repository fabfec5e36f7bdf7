/*
 * Paints a single glyph of the icon font, centred, into a transparent pixmap.
 */
#include "controls/material_icon.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

const QString MaterialIcon::family = QStringLiteral("Material Icons");

QIcon MaterialIcon::icon(char32_t codePoint, const QColor& color, int size) {
  return QIcon(pixmap(codePoint, color, size));
}

QPixmap MaterialIcon::pixmap(char32_t codePoint, const QColor& color, int size) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // At a device pixel ratio of 2, a 24 px icon gets 48 by 48 physical pixels, while the drawing
  // below still uses 24 px coordinates.
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QFont font(family);
  font.setPixelSize(size);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
  painter.end();
  return picture;
}
