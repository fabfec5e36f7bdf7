/*
 * Draws the check box indicator itself and leaves the other primitives to Fusion. Colours are
 * looked up from the widget at each drawing, so the style keeps no state and one instance can
 * serve several boxes.
 */
#include "pages/account/login_check_box_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include "controls/look.h"

namespace {

// Disabled boxes take the disabled alpha of the app's controls (38 %).
constexpr int kDisabledAlpha = 97;
constexpr qreal kCornerRadius = 2;
constexpr qreal kLineWidth = 2;

}  // namespace

LoginCheckBoxStyle::LoginCheckBoxStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LoginCheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
  // Without a widget there is no look to take colours from, so the base draws the box.
  if (element != PE_IndicatorCheckBox || !widget) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const Look look = lookOf(*widget);
  const bool enabled = option->state & State_Enabled;
  // A partly checked box is drawn like a checked one.
  const bool checked = option->state & (State_On | State_NoChange);
  const auto tone = [&](ColorRole role) {
    return enabled ? look.color(role) : look.color(role, kDisabledAlpha);
  };
  // Leaves half a line of room on each side for the stroke: a rect of 18 gives a side of 16, and
  // the outline reaches back out to 18.
  const qreal side = qMin(option->rect.width(), option->rect.height()) - kLineWidth;
  QRectF box(0, 0, side, side);
  box.moveCenter(QRectF(option->rect).center());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (!checked) {
    painter->setPen(QPen(tone(&ColorScheme::onSurfaceVariant), kLineWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(box, kCornerRadius, kCornerRadius);
    painter->restore();
    return;
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(tone(&ColorScheme::primary));
  // The filled box has no stroke, so it is grown by half a line on each side to be as large as the
  // outlined one.
  painter->drawRoundedRect(
      box.adjusted(-kLineWidth / 2, -kLineWidth / 2, kLineWidth / 2, kLineWidth / 2), kCornerRadius,
      kCornerRadius);
  // The points are fractions of the side, so the mark scales with the indicator.
  QPainterPath mark;
  mark.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
  mark.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
  mark.lineTo(box.left() + side * 0.78, box.top() + side * 0.30);
  painter->setPen(QPen(look.color(&ColorScheme::onPrimary), kLineWidth, Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(mark);
  painter->restore();
}
