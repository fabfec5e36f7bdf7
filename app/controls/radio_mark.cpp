/*
 * Paints a ring in the palette's text colour, or a ring and a dot in its highlight colour when
 * checked.
 */
#include "controls/radio_mark.h"

#include <QPainter>

RadioMark::RadioMark(bool checked, QWidget* parent) : QWidget(parent), checked_(checked) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
}

void RadioMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color =
      checked_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText);
  const QPointF centre = QRectF(rect()).center();
  painter.setPen(QPen(color, 2));
  painter.setBrush(Qt::NoBrush);
  // Radius 9 plus half of the 2-pixel pen reaches 10, which just fills the 20-pixel square.
  painter.drawEllipse(centre, 9, 9);
  if (!checked_) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(centre, 5, 5);
}
