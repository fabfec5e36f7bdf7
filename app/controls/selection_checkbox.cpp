/*
 * Draws a round mark that acts as a button but does not flip itself. A click passes the opposite
 * of the current value to the callback, and the mark stays as it is until the owner sets the new
 * value. The drawing sits in a static function that gets all it needs as arguments, so paintEvent
 * and outside painters share it.
 */
#include "controls/selection_checkbox.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/theme.h"

namespace {

// The mark is 18 across inside its 24 box, the ring 2 wide.
constexpr qreal markInset = 3;
constexpr qreal ringWidth = 2;
constexpr int hoverAlpha = 20;

QColor argb(quint32 value) { return QColor::fromRgba(value); }

}  // namespace

SelectionCheckbox::SelectionCheckbox(bool value, std::function<void(bool)> onChanged,
                                     QWidget* parent)
    : QAbstractButton(parent), onChanged_(std::move(onChanged)) {
  setCheckable(true);
  setChecked(value);
  setFocusPolicy(onChanged_ ? Qt::TabFocus : Qt::NoFocus);
  setCursor(onChanged_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFixedSize(side, side);
  // Hover events make Qt repaint the widget when the pointer enters or leaves, which the layer in
  // paintEvent depends on.
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // nextCheckState does nothing, so isChecked() is still the old value here: a click on an
    // unchecked box reports true.
    if (onChanged_) onChanged_(!isChecked());
  });
}

void SelectionCheckbox::setValue(bool value) { setChecked(value); }

void SelectionCheckbox::paint(QPainter& painter, const QRectF& box, bool value,
                              const ColorScheme& scheme) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF disc = box.adjusted(markInset, markInset, -markInset, -markInset);
  if (!value) {
    // A pen straddles its outline, so the ring is drawn half its width further in: in a 24 box the
    // disc is 18 across and the outline 16, which puts the ring's outer edge at 18 again.
    const qreal half = ringWidth / 2;
    painter.setPen(QPen(argb(scheme.onSurfaceVariant), ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(half, half, -half, -half));
    painter.restore();
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(argb(scheme.primary));
  painter.drawEllipse(disc);
  QPainterPath tick;
  tick.moveTo(disc.left() + disc.width() * 0.27, disc.top() + disc.height() * 0.52);
  tick.lineTo(disc.left() + disc.width() * 0.44, disc.top() + disc.height() * 0.68);
  tick.lineTo(disc.left() + disc.width() * 0.74, disc.top() + disc.height() * 0.36);
  painter.setPen(
      QPen(argb(scheme.onPrimary), ringWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tick);
  painter.restore();
}

void SelectionCheckbox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const ColorScheme scheme = themeSchemeOf(*this);
  // The layer is drawn first so that the mark lies on top of it.
  if (!isInert() && (underMouse() || hasFocus())) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor layer = argb(scheme.onSurface);
    layer.setAlpha(hoverAlpha);
    painter.setBrush(layer);
    painter.drawEllipse(QRectF(rect()));
  }
  paint(painter, QRectF(rect()), isChecked(), scheme);
}
