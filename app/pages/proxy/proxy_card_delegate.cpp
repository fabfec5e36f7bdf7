/*
 * Draws the proxy cards and turns clicks on them into cardTapped or delayTapped. Painting, clicks
 * and tooltips each compute ProxyCardLayout from the cell's rectangle, so what is hit matches what
 * is drawn. shown_ remembers per row what the delay box last showed, which lets a changed value
 * fade. Painting is const, so this memory and the motion flags are mutable; the flags stay set
 * until resetPaintedMotion.
 */
#include "pages/proxy/proxy_card_delegate.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <chrono>

#include "controls/animated_switcher.h"
#include "controls/material_icon.h"
#include "pages/proxy/card_text.h"
#include "pages/proxy/delay_display.h"
#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_page_icons.h"

namespace {

constexpr qreal kRadius = 12;
// 204 of 255 makes the detail text 80 percent opaque.
constexpr int kDetailAlpha = 204;

// The alpha argument replaces whatever alpha argb carries.
QColor colour(quint32 argb, int alpha = 255) {
  QColor color = QColor::fromRgba(argb);
  color.setAlpha(alpha);
  return color;
}

// A turning arc: its start follows the clock, so every repaint moves it on.
void paintProgress(QPainter& painter, const QRect& square, const QColor& color) {
  QPen pen(color, 2);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // One turn a second: 250 ms into a second gives 90 degrees. drawArc counts in sixteenths of a
  // degree and anticlockwise, so the negative start makes the arc turn clockwise.
  const int start = int((QDateTime::currentMSecsSinceEpoch() % 1000) * 360 / 1000);
  painter.drawArc(QRectF(square).adjusted(1.5, 1.5, -1.5, -1.5), -start * 16, 270 * 16);
}

// A steady clock keeps a fade from jumping when the system time is changed.
qint64 steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

DelayDisplay delayOf(const QModelIndex& index) {
  const QVariant delay = index.data(ProxyGridModel::DelayRole);
  // An invalid value has to become an absent delay, since toInt() would turn it into 0.
  return DelayDisplay::of(delay.isValid() ? std::optional<int>(delay.toInt()) : std::nullopt);
}

}  // namespace

ProxyCardDelegate::ProxyCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent), clock_(steadyMs) {}

void ProxyCardDelegate::setStyle(const ProxyCardMetrics& metrics, ProxyCardType type,
                                 const ColorScheme& scheme) {
  metrics_ = metrics;
  type_ = type;
  scheme_ = scheme;
}

void ProxyCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const QRect card = option.rect;
  const bool selected = index.data(ProxyGridModel::SelectedRole).toBool();
  const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The inset of half a pixel keeps the one-pixel outline inside the cell and on whole pixels.
  shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter->fillPath(shape, colour(selected  ? scheme_.secondaryContainer
                                  : hovered ? scheme_.surfaceContainerHigh
                                            : scheme_.surfaceContainer));
  painter->setPen(QPen(colour(selected ? scheme_.primary : scheme_.outlineVariant), 1));
  painter->drawPath(shape);

  const ProxyCardLayout layout = ProxyCardLayout::of(card, metrics_, type_);
  const QColor text = colour(selected ? scheme_.onSecondaryContainer : scheme_.onSurface);
  painter->setPen(text);
  // The line count must match the name height that ProxyCardLayout::of reserves.
  texts_.draw(*painter, layout.name, metrics_.bodyMedium,
              index.data(ProxyGridModel::NameRole).toString(), type_ == ProxyCardType::min ? 1 : 2);
  QColor detail = text;
  detail.setAlpha(kDetailAlpha);
  painter->setPen(detail);
  const int role =
      type_ == ProxyCardType::expand ? ProxyGridModel::DescriptionRole : ProxyGridModel::TypeRole;
  texts_.draw(*painter, layout.detail, metrics_.bodySmall, index.data(role).toString(), 1);
  paintDelay(*painter, layout.delay, index.row(), delayOf(index));

  // Drawn last because the marker overlaps the right end of the name. Its 14-pixel circle leaves
  // 10 pixels for the icon after the inset of 2 on each side.
  if (index.data(ProxyGridModel::FixedRole).toBool()) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour(scheme_.primary));
    painter->drawEllipse(layout.marker);
    painter->drawPixmap(layout.marker.adjusted(2, 2, -2, -2),
                        MaterialIcon::icon(proxyPageIcons::fixedProxy, colour(scheme_.onPrimary))
                            .pixmap(layout.marker.size() - QSize(4, 4)));
  }
  painter->restore();
}

// Compares the content with what the row showed at its last paint. A row not seen before is
// recorded and drawn without a fade; a change records the old content and starts the fade. A
// change during a fade starts it again from the content that was coming in.
void ProxyCardDelegate::paintDelay(QPainter& painter, const QRect& box, int row,
                                   const DelayDisplay& shown) const {
  const qint64 now = clock_();
  auto it = shown_.find(row);
  if (it == shown_.end()) {
    it = shown_.insert(row, ShownDelay{shown, std::nullopt, now});
  } else if (it->display != shown) {
    it->from = it->display;
    it->display = shown;
    it->since = now;
  }
  const std::optional<qreal> progress = fadeProgress(row);
  if (!progress) {
    it->from.reset();
    paintDelayContent(painter, box, shown);
    return;
  }
  paintedFade_ = true;
  const qreal opacity = painter.opacity();
  // The old content runs through the curve backwards and the new one forwards: at progress 0.25
  // they use the curve at 0.75 and at 0.25. Both are scaled by the painter's own opacity, which is
  // restored afterwards.
  painter.setOpacity(opacity * AnimatedSwitcher::fadeThroughOpacity(1 - *progress));
  paintDelayContent(painter, box, *it->from);
  painter.setOpacity(opacity * AnimatedSwitcher::fadeThroughOpacity(*progress));
  paintDelayContent(painter, box, shown);
  painter.setOpacity(opacity);
}

// None for an unknown row, without old content, or once switchMs has passed. If switchMs is 300,
// 75 ms give 0.25; a clock that runs backwards counts as 0.
std::optional<qreal> ProxyCardDelegate::fadeProgress(int row) const {
  const auto it = shown_.constFind(row);
  if (it == shown_.constEnd() || !it->from) return std::nullopt;
  const qint64 elapsed = clock_() - it->since;
  if (elapsed >= AnimatedSwitcher::switchMs) return std::nullopt;
  return qreal(std::max<qint64>(elapsed, 0)) / AnimatedSwitcher::switchMs;
}

void ProxyCardDelegate::forgetRowsOutside(int first, int last) const {
  // erase() returns the next entry, so the loop header has no increment. Both ends are kept: 4 and
  // 9 keep rows 4 to 9.
  for (auto it = shown_.begin(); it != shown_.end();)
    it = it.key() < first || it.key() > last ? shown_.erase(it) : std::next(it);
}

void ProxyCardDelegate::paintDelayContent(QPainter& painter, const QRect& box,
                                          const DelayDisplay& shown) const {
  const int side = metrics_.labelSmallHeight;
  const bool left = type_ == ProxyCardType::expand;
  // QRect::right() is the last pixel inside, hence the + 1: a box from 100 to 149 with side 16
  // puts the square at 134 to 149.
  const QRect square(left ? box.left() : box.right() - side + 1,
                     box.top() + (box.height() - side) / 2, side, side);
  switch (shown.kind) {
    case DelayDisplay::Kind::measureButton:
      painter.drawPixmap(square, MaterialIcon::icon(proxyPageIcons::measure,
                                                    colour(scheme_.onSurfaceVariant), side)
                                     .pixmap(square.size()));
      return;
    case DelayDisplay::Kind::progress:
      // Tells the view that it must keep repainting, as the arc only moves when it is painted
      // again.
      paintedProgress_ = true;
      paintProgress(painter, square, colour(scheme_.primary));
      return;
    case DelayDisplay::Kind::text:
      painter.setPen(shown.color);
      painter.setFont(metrics_.labelSmall);
      painter.drawText(
          box, int((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter),
          QFontMetrics(metrics_.labelSmall).elidedText(shown.text, Qt::ElideRight, box.width()));
      return;
  }
}

QSize ProxyCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  Q_UNUSED(index);
  return QSize(option.rect.width(), metrics_.cardHeight(type_));
}

bool ProxyCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
  Q_UNUSED(model);
  // Acts on the release of the left button inside the cell; presses and other events are left
  // unhandled.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
    return false;
  const ProxyCardLayout layout = ProxyCardLayout::of(option.rect, metrics_, type_);
  const DelayDisplay shown = delayOf(index);
  QRect delayHit = layout.delay;
  // The button fills only a square of the box, so the hit area shrinks to that width; the rest of
  // the box counts as the card.
  if (shown.kind == DelayDisplay::Kind::measureButton) {
    const int side = metrics_.labelSmallHeight;
    const bool left = type_ == ProxyCardType::expand;
    delayHit = QRect(left ? delayHit.left() : delayHit.right() - side + 1, delayHit.top(), side,
                     delayHit.height());
  }
  // The target is 4 pixels larger on each side. While a test is running, a tap there chooses the
  // proxy and does not start a second test.
  if (shown.kind != DelayDisplay::Kind::progress &&
      delayHit.adjusted(-4, -4, 4, 4).contains(mouse->position().toPoint()))
    emit delayTapped(index);
  else
    emit cardTapped(index);
  return true;
}

bool ProxyCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QRect detail = ProxyCardLayout::of(option.rect, metrics_, type_).detail;
  const int role =
      type_ == ProxyCardType::expand ? ProxyGridModel::DescriptionRole : ProxyGridModel::TypeRole;
  const QString text = index.data(role).toString();
  // Cut as the card draws it.
  const bool cut =
      QFontMetricsF(metrics_.bodySmall).elidedText(text, Qt::ElideRight, detail.width()) != text;
  // When the text fits or the pointer is off its row, a tooltip still open from another place is
  // hidden.
  if (!cut || !detail.contains(event->pos())) {
    QToolTip::hideText();
    event->ignore();
    return false;
  }
  // Passing the detail rectangle makes Qt hide the tooltip once the pointer leaves that row.
  QToolTip::showText(event->globalPos(), text, view->viewport(), detail);
  return true;
}
