#include "controls/toggle_switch.h"

#include <QPainter>

#include "controls/palette_colors.h"

namespace {

constexpr QSize trackSize(52, 32);

}  // namespace

ToggleSwitch::ToggleSwitch(bool value, QWidget* parent) : QAbstractButton(parent), value_(value) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
}

void ToggleSwitch::setValue(bool value) {
  value_ = value;
  setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
  update();
}

QSize ToggleSwitch::sizeHint() const { return trackSize; }

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track =
      QRectF(QPointF(), QSizeF(trackSize))
          .translated((width() - trackSize.width()) / 2.0, (height() - trackSize.height()) / 2.0);
  const qreal radius = track.height() / 2;
  const QPalette& colors = palette();
  const QColor outline = colors.color(QPalette::Mid);
  painter.setPen(value_ ? Qt::NoPen : QPen(outline, 2));
  painter.setBrush(value_ ? colors.color(QPalette::Highlight)
                          : PaletteColors::withAlpha(colors.color(QPalette::Button), 255));
  painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  const qreal knob = value_ ? 24 : 16;
  const QPointF centre(value_ ? track.right() - radius : track.left() + radius, track.center().y());
  painter.setPen(Qt::NoPen);
  painter.setBrush(value_ ? colors.color(QPalette::HighlightedText) : outline);
  painter.drawEllipse(centre, knob / 2, knob / 2);
}
