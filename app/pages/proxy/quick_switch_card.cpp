/*
 * Lays out an icon and title row above a row for the caller's body widget, and paints the tile's
 * rounded background itself. The look follower sets the fixed height again from the text scale,
 * using the same dashboardTileHeight that other callers can use for taller tiles. A mouse release
 * inside the tile runs the press action, if one has been set.
 */
#include "pages/proxy/quick_switch_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/theme.h"

QuickSwitchCard::QuickSwitchCard(char32_t icon, UiText label, QWidget* body, QWidget* parent,
                                 BodyPlace place)
    : QFrame(parent) {
  // Must come before the title text below, which moves label away.
  bindAccessibleName(*this, label);
  followLook(*this,
             [this](const Look& look) { setFixedHeight(dashboardTileHeight(1, look.textScale)); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 8, 8);
  auto* title = new QHBoxLayout;
  auto* mark = new QLabel(this);
  bindIcon(*mark, icon, &ColorScheme::primary, 20);
  // The title gives way to the tile's width (half a narrow sheet), whole in its tooltip.
  auto* text = new OverflowTooltipText(
      std::move(label),
      [](const Look& look) {
        QFont font = look.font(TextRole::bodyMedium);
        font.setWeight(QFont::DemiBold);
        return font;
      },
      this);
  title->addWidget(mark);
  title->addWidget(text, 1);
  column->addLayout(title);
  auto* bodyRow = new QHBoxLayout;
  if (place == BodyPlace::end) bodyRow->addStretch();
  // Stretch 1 lets a filling body take the whole row; with 0 the stretch added before it pushes
  // the body to the right edge.
  bodyRow->addWidget(body, place == BodyPlace::fill ? 1 : 0);
  column->addLayout(bodyRow);
}

void QuickSwitchCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // Qt sends the release to the widget that took the press even when the pointer has left it, so
  // releasing outside cancels the action.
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
  // Inset by half a pixel so that the 1 px border lies on whole pixels inside the widget and is
  // not cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

int dashboardTileHeight(int rows, double textScale) {
  // Spacing grows with the text only up to its own size, and shrinks with it.
  const double spacing = 14 * std::min(textScale, 1.0);
  // There is one gap fewer than rows: 2 rows at scale 1 give 2 × 94 − 14 = 174, and at scale 1.5
  // they give 2 × (120 + 14) − 14 = 254.
  const double height = rows * (80 * textScale + spacing) - spacing;
  // Zero rows would come to −14 at scale 1.
  return height < 0 ? 0 : int(std::lround(height));
}
