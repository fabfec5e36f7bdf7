/*
 * Paints a tick over a disc, both centred in the widget, with colours from the theme scheme looked
 * up at each paint.
 */
#include "controls/selected_badge.h"

#include <QPainter>

#include "controls/material_icon.h"
#include "controls/theme.h"

void SelectedBadge::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect circle(QPoint((width() - 24) / 2, (height() - 24) / 2), QSize(24, 24));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(scheme.inversePrimary));
  painter.drawEllipse(circle);
  // Insetting the 24 circle by 4 on each side leaves a 16 square, the size asked of the icon.
  MaterialIcon::icon(MaterialIcon::check, QColor::fromRgba(scheme.primary), 16)
      .paint(&painter, circle.adjusted(4, 4, -4, -4));
}
