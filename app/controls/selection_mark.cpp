/*
 * Draws one of two marks with the caller's painter, whose state is saved first and restored on
 * both ways out. The palette gives the colours: placeholder text for the ring, highlight for the
 * disc, highlighted text for the tick.
 */
#include "controls/selection_mark.h"

#include <QPainter>
#include <QPainterPath>

void paintSelectionMark(QPainter& painter, const QRectF& box, bool selected,
                        const QPalette& palette) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF disc = box.adjusted(2, 2, -2, -2);
  if (!selected) {
    // The pen straddles the outline, so the ring reaches 1 beyond the disc: in a 24 box the disc
    // is 20 across and the ring 22.
    painter.setPen(QPen(palette.color(QPalette::PlaceholderText), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
    painter.restore();
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.color(QPalette::Highlight));
  painter.drawEllipse(disc);
  QPainterPath tick;
  tick.moveTo(disc.left() + disc.width() * 0.27, disc.top() + disc.height() * 0.52);
  tick.lineTo(disc.left() + disc.width() * 0.44, disc.top() + disc.height() * 0.68);
  tick.lineTo(disc.left() + disc.width() * 0.74, disc.top() + disc.height() * 0.36);
  painter.setPen(QPen(palette.color(QPalette::HighlightedText), 2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tick);
  painter.restore();
}
