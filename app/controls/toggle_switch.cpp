/*
 * Paints a switch from a value its owner sets. The button is not made checkable, so a click emits
 * the usual signals but leaves the value alone until setValue is called. Painting and the public
 * geometry share track and knobCentre, so both agree on where things are.
 */
#include "controls/toggle_switch.h"

#include <QPainter>

#include "controls/theme.h"

namespace {

constexpr QSize trackSize(52, 32);

}  // namespace

ToggleSwitch::ToggleSwitch(bool value, QWidget* parent) : QAbstractButton(parent), value_(value) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
}

// Emits no signal, so an owner may call it from its click handler without a loop.
void ToggleSwitch::setValue(bool value) {
  value_ = value;
  setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
  update();
}

QSize ToggleSwitch::sizeHint() const { return trackSize; }

QRectF ToggleSwitch::track() const {
  // Centres the fixed track in whatever size a layout gives the widget.
  return QRectF(QPointF(), QSizeF(trackSize))
      .translated((width() - trackSize.width()) / 2.0, (height() - trackSize.height()) / 2.0);
}

QPointF ToggleSwitch::knobCentre() const {
  const QRectF shape = track();
  const qreal radius = shape.height() / 2;
  // The knob sits one radius in from the end: in a 52 by 32 widget its x is 36 when on and 16 when
  // off.
  return {value_ ? shape.right() - radius : shape.left() + radius, shape.center().y()};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF shape = track();
  const qreal radius = shape.height() / 2;
  const ColorScheme scheme = themeSchemeOf(*this);
  const auto colour = [](quint32 argb) { return QColor::fromRgba(argb); };
  // Off: the outline draws the track's edge and the knob, which stand out from the track and
  // from any surface around it.
  const QColor outline = colour(scheme.outline);
  painter.setPen(value_ ? Qt::NoPen : QPen(outline, 2));
  painter.setBrush(colour(value_ ? scheme.primary : scheme.surfaceContainerHighest));
  // A pen 2 wide straddles its path, so the inset of 1 keeps the outline's outer edge on the
  // track's edge.
  painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  // Diameters; drawEllipse takes radii, hence the halves below.
  const qreal knob = value_ ? 24 : 16;
  painter.setPen(Qt::NoPen);
  painter.setBrush(value_ ? colour(scheme.onPrimary) : outline);
  painter.drawEllipse(knobCentre(), knob / 2, knob / 2);
}
