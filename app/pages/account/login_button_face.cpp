/*
 * Paints the rounded face and its shadow and offers a row for content. The constructor adds just
 * the leading stretch, so a subclass adds its content and then a closing stretch to centre it.
 */
#include "pages/account/login_button_face.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "controls/theme.h"

LoginButtonFace::LoginButtonFace(QWidget* parent)
    : QAbstractButton(parent), row_(new QHBoxLayout(this)) {
  setFixedHeight(56);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  row_->setContentsMargins(16, 0, 16, 0);
  row_->setSpacing(8);
  row_->addStretch();
}

QSize LoginButtonFace::sizeHint() const { return {240, 56}; }

void LoginButtonFace::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme scheme = themeSchemeOf(*this);
  QColor shadow = QColor::fromRgba(scheme.shadow);
  shadow.setAlpha(40);
  QPainterPath shape;
  // The bottom is inset by 4, so the shadow, moved down by 3, still ends 1 inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -4), 12, 12);
  painter.fillPath(shape.translated(0, 3), shadow);
  QColor fill = QColor::fromRgba(scheme.primary);
  if (isDown()) fill = fill.darker(110);
  painter.fillPath(shape, fill);
}
