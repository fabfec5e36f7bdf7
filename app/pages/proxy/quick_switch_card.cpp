#include "pages/proxy/quick_switch_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "controls/material_icon.h"
#include "controls/theme.h"

QuickSwitchCard::QuickSwitchCard(char32_t icon, const QString& label, QWidget* body,
                                 QWidget* parent)
    : QFrame(parent) {
  setAccessibleName(label);
  setFixedHeight(dashboardTileHeight(1));
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 8, 8);
  auto* title = new QHBoxLayout;
  auto* mark = new QLabel(this);
  mark->setPixmap(MaterialIcon::icon(icon, QColor::fromRgba(scheme.primary), 20).pixmap(20));
  auto* text = new QLabel(label, this);
  QFont font = text->font();
  font.setWeight(QFont::DemiBold);
  text->setFont(font);
  title->addWidget(mark);
  title->addWidget(text, 1);
  column->addLayout(title);
  auto* bodyRow = new QHBoxLayout;
  bodyRow->addStretch();
  bodyRow->addWidget(body);
  column->addLayout(bodyRow);
}

void QuickSwitchCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (press_ && rect().contains(event->position().toPoint())) press_();
}

void QuickSwitchCard::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = QColor::fromRgba(scheme.outlineVariant);
  border.setAlphaF(0.5F);
  painter.setPen(QPen(border, 1));
  painter.setBrush(QColor::fromRgba(scheme.surfaceContainerLow));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

int dashboardTileHeight(int rows, double textScale) {
  // Spacing grows with the text only up to its own size, and shrinks with it.
  const double spacing = 14 * std::min(textScale, 1.0);
  const double height = rows * (80 * textScale + spacing) - spacing;
  return height < 0 ? 0 : int(std::lround(height));
}
