#include "pages/proxy/proxy_card_delegate.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "controls/material_icon.h"
#include "pages/proxy/card_text.h"
#include "pages/proxy/delay_display.h"
#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_page_icons.h"

namespace {

constexpr qreal kRadius = 12;
constexpr int kDetailAlpha = 204;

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
  const int start = int((QDateTime::currentMSecsSinceEpoch() % 1000) * 360 / 1000);
  painter.drawArc(QRectF(square).adjusted(1.5, 1.5, -1.5, -1.5), -start * 16, 270 * 16);
}

}  // namespace

ProxyCardDelegate::ProxyCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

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
  shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter->fillPath(shape, colour(selected  ? scheme_.secondaryContainer
                                  : hovered ? scheme_.surfaceContainerHigh
                                            : scheme_.surfaceContainer));
  painter->setPen(QPen(colour(selected ? scheme_.primary : scheme_.outlineVariant), 1));
  painter->drawPath(shape);

  const ProxyCardLayout layout = ProxyCardLayout::of(card, metrics_, type_);
  const QColor text = colour(selected ? scheme_.onSecondaryContainer : scheme_.onSurface);
  painter->setPen(text);
  texts_.draw(*painter, layout.name, metrics_.bodyMedium,
              index.data(ProxyGridModel::NameRole).toString(), type_ == ProxyCardType::min ? 1 : 2);
  QColor detail = text;
  detail.setAlpha(kDetailAlpha);
  painter->setPen(detail);
  const int role =
      type_ == ProxyCardType::expand ? ProxyGridModel::DescriptionRole : ProxyGridModel::TypeRole;
  texts_.draw(*painter, layout.detail, metrics_.bodySmall, index.data(role).toString(), 1);
  paintDelay(*painter, layout.delay, index.data(ProxyGridModel::DelayRole));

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

void ProxyCardDelegate::paintDelay(QPainter& painter, const QRect& box,
                                   const QVariant& delay) const {
  const DelayDisplay shown =
      DelayDisplay::of(delay.isValid() ? std::optional<int>(delay.toInt()) : std::nullopt);
  const int side = metrics_.labelSmallHeight;
  const bool left = type_ == ProxyCardType::expand;
  const QRect square(left ? box.left() : box.right() - side + 1,
                     box.top() + (box.height() - side) / 2, side, side);
  switch (shown.kind) {
    case DelayDisplay::Kind::measureButton:
      painter.drawPixmap(square, MaterialIcon::icon(proxyPageIcons::measure,
                                                    colour(scheme_.onSurfaceVariant), side)
                                     .pixmap(square.size()));
      return;
    case DelayDisplay::Kind::progress:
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
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
    return false;
  const ProxyCardLayout layout = ProxyCardLayout::of(option.rect, metrics_, type_);
  const DelayDisplay shown =
      DelayDisplay::of(index.data(ProxyGridModel::DelayRole).isValid()
                           ? std::optional<int>(index.data(ProxyGridModel::DelayRole).toInt())
                           : std::nullopt);
  QRect delayHit = layout.delay;
  if (shown.kind == DelayDisplay::Kind::measureButton) {
    const int side = metrics_.labelSmallHeight;
    const bool left = type_ == ProxyCardType::expand;
    delayHit = QRect(left ? delayHit.left() : delayHit.right() - side + 1, delayHit.top(), side,
                     delayHit.height());
  }
  if (shown.kind != DelayDisplay::Kind::progress &&
      delayHit.adjusted(-4, -4, 4, 4).contains(mouse->position().toPoint()))
    emit delayTapped(index);
  else
    emit cardTapped(index);
  return true;
}
