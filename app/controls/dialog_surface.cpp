/*
 * Fills the whole widget with one antialiased rounded rectangle, looking the scheme up at each
 * paint, so a repaint after a theme change uses the new colour.
 */
#include "controls/dialog_surface.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/theme.h"

namespace {

constexpr qreal cornerRadius = 28;

}  // namespace

void DialogSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  painter.fillPath(path, QColor::fromRgba(themeSchemeOf(*this).surfaceContainerHigh));
}
