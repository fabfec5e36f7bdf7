/*
 * Paints the card's background from the current theme in one pass: first the filled rounded shape,
 * then faint circles and grid lines clipped to it.
 */
#include "pages/proxy/about_header_card.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/theme.h"

namespace {

constexpr qreal kRadius = 24;
constexpr int kGrid = 20;
constexpr qreal kDecorationOpacity = 0.1;

}  // namespace

AboutHeaderCard::AboutHeaderCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("aboutHeader"));
  setMinimumHeight(200);
}

void AboutHeaderCard::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event);
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  // A primaryContainer of 0 counts as not set and falls back to primary.
  painter.fillPath(
      card, QColor::fromRgba(scheme.primaryContainer ? scheme.primaryContainer : scheme.primary));
  // Without the clip, the circles and lines would show outside the rounded corners.
  painter.setClipPath(card);
  QColor decoration = QColor::fromRgba(scheme.onPrimaryContainer);
  decoration.setAlphaF(kDecorationOpacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(decoration);
  // Hangs 50 over the top and right edges: at a width of 400 it spans 300 to 450.
  painter.drawEllipse(QRectF(width() - 150 + 50, -50, 150, 150));
  painter.drawEllipse(QRectF(-30, height() - 120 + 30, 120, 120));
  painter.setPen(QPen(decoration, 1));
  for (int x = kGrid; x < width(); x += kGrid) painter.drawLine(x, 0, x, height());
  for (int y = kGrid; y < height(); y += kGrid) painter.drawLine(0, y, width(), y);
}
