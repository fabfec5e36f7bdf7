/*
 * Paints a swatch whose ring and glow follow emphasis_, a value from 0 to 1. setSelected starts
 * the animation, each of its steps stores a new emphasis and asks for a repaint, and paintEvent
 * derives the sizes from it.
 */
#include "pages/account/login_menu_option.h"

#include <QPainter>

#include "controls/material_icon.h"
#include "controls/theme.h"

// Emphasis starts at its final value, so a swatch created as selected appears without animating.
LoginMenuOption::LoginMenuOption(std::optional<quint32> color, bool selected, QWidget* parent)
    : QAbstractButton(parent), color_(color), selected_(selected), emphasis_(selected ? 1 : 0) {
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(40, 40);
  animation_.setDuration(150);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    emphasis_ = value.toReal();
    update();
  });
}

void LoginMenuOption::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  animation_.stop();
  // Starts from the emphasis reached so far, so a change in mid-animation does not jump.
  animation_.setStartValue(emphasis_);
  animation_.setEndValue(selected ? 1.0 : 0.0);
  // A hidden swatch takes the final value at once.
  if (isVisible())
    animation_.start();
  else
    emphasis_ = selected ? 1 : 0;
  update();
}

void LoginMenuOption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme scheme = themeSchemeOf(*this);
  const QColor fill = QColor::fromRgba(color_.value_or(scheme.primary));
  // A swatch of 48 gets a disc of 40, which leaves 4 on each side for the ring's outer half and
  // the glow.
  const qreal side = std::min(width(), height()) - 8;
  const QRectF disc((width() - side) / 2, (height() - side) / 2, side, side);
  QColor glow = fill;
  glow.setAlphaF(0.25 + 0.35 * emphasis_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  const qreal spread = 1 + 2 * emphasis_;
  painter.drawEllipse(disc.adjusted(-spread, -spread + 2, spread, spread + 2));
  painter.setBrush(fill);
  // The test matters because Qt draws a pen of width 0 as a line one pixel wide.
  if (emphasis_ > 0) painter.setPen(QPen(QColor::fromRgba(scheme.onSurface), 3 * emphasis_));
  painter.drawEllipse(disc);
  // The mark follows selected_ and appears at once, while ring and glow grow.
  if (selected_) {
    const QIcon check =
        MaterialIcon::icon(MaterialIcon::check, QColor::fromRgba(scheme.onPrimary), 20);
    check.paint(&painter, QRect(int(disc.center().x()) - 10, int(disc.center().y()) - 10, 20, 20));
  }
}
