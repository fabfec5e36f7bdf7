/*
 * Paints the whole button by hand: a translucent tile, the icon, then an optional label and dot.
 * The base class's painting is not called, so the tool button style matters for the size hint and
 * not for the drawing. The icon is made anew when the look changes, to take its foreground colour.
 */
#include "pages/account/quick_tile_button.h"

#include <QPainter>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "pages/account/auth_foreground.h"

QuickTileButton::QuickTileButton(char32_t icon, UiText tooltip, QWidget* parent)
    : QToolButton(parent) {
  followLook(*this, [this, icon](const Look& look) {
    setIcon(MaterialIcon::icon(icon, authForeground(look), 22));
  });
  setIconSize({22, 22});
  bindToolTip(*this, tooltip);
  bindAccessibleName(*this, tooltip);
  setCursor(Qt::PointingHandCursor);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setFixedHeight(40);
  setMinimumWidth(40);
}

void QuickTileButton::setDot(std::optional<QColor> color) {
  dot_ = color;
  update();
}

void QuickTileButton::setLabel(const QString& text) {
  setText(text);
  setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  adjustSize();
}

void QuickTileButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor white = authForeground(lookOf(*this));
  QColor tile = white;
  tile.setAlpha(underMouse() ? 72 : 48);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tile);
  painter.drawRoundedRect(QRectF(rect()), 12, 12);
  // At the fixed height of 40 the icon covers pixels 9 to 30 both ways, (40 - 22) / 2 being 9.
  const QRect iconRect(9, (height() - 22) / 2, 22, 22);
  icon().paint(&painter, iconRect);
  if (!text().isEmpty()) {
    QFont font = this->font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(qRound(12 * lookOf(*this).textScale));
    painter.setFont(font);
    painter.setPen(white);
    // QRect::right() is the last pixel inside, 30, so the text starts at 36.
    painter.drawText(rect().adjusted(iconRect.right() + 6, 0, -8, 0), Qt::AlignVCenter, text());
  }
  if (dot_) {
    painter.setPen(QPen(white, 1.5));
    painter.setBrush(*dot_);
    // The dot's centre falls on (29, 29), overlapping the icon's corner.
    painter.drawEllipse(QPointF(iconRect.right() - 1, iconRect.bottom() - 1), 4.5, 4.5);
  }
}
