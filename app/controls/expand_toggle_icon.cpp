/*
 * Paints a chevron turned by the animation's progress. The animation is created at the first show;
 * until then the expanded flag alone decides the angle, and afterwards each change of state runs
 * the animation forward or backward.
 */
#include "controls/expand_toggle_icon.h"

#include <QPainter>

#include "controls/cubic_curve.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "controls/widget_animation.h"

ExpandToggleIcon::ExpandToggleIcon(bool expanded, QWidget* parent)
    : QWidget(parent), expanded_(expanded) {}

void ExpandToggleIcon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows keep the existing animation and its position.
  if (animation_) return;
  animation_ = new WidgetAnimation(this, 200, curves::fastOutSlowIn());
  // An icon that is already expanded starts at the end position instead of turning into it.
  if (expanded_) animation_->jumpTo(1);
  connect(animation_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ExpandToggleIcon::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  // Before the first show the stored flag is enough, as showEvent reads it.
  if (!animation_) return;
  animation_->run(expanded ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
}

qreal ExpandToggleIcon::rotation() const {
  if (!animation_) return expanded_ ? 0.5 : 0.0;
  return animation_->progress() / 2;
}

void ExpandToggleIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize side(24, 24);
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(rotation() * 360);
  const QColor color = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
  // The origin is now the widget's centre, so a box from -12 to 12 turns about its own middle.
  MaterialIcon::icon(MaterialIcon::expandMore, color)
      .paint(&painter, QRect(QPoint(-12, -12), side));
}
