#include "pages/store/order_card_delegate.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/order_list_state.h"
#include "pages/store/store_amounts.h"

namespace {

constexpr int kLine = 22;
constexpr int kMargin = 16;

QString orderTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int lineCount(const Order& order) {
  return 4 + (order.paidAt ? 1 : 0) + (order.status == 0 ? 1 : 0);
}

QRect cardRect(const QRect& item) { return item.adjusted(kMargin, 0, -kMargin, -12); }

QRect lineRect(const QRect& card, int line) {
  return QRect(card.left() + 12, card.top() + 8 + line * kLine, card.width() - 24, kLine);
}

QRect payRect(const QRect& card, int line) {
  const QRect row = lineRect(card, line);
  return QRect(row.right() - 100, row.top(), 100, kLine);
}

QRect cancelRect(const QRect& card, int line) { return payRect(card, line).translated(-108, 0); }

QColor statusColour(const ColorScheme& scheme, qint64 status) {
  switch (status) {
    case 0:
      return QColor::fromRgba(scheme.tertiary);
    case 1:
    case 3:
      return QColor::fromRgba(scheme.primary);
    case 2:
    case 4:
      return QColor::fromRgba(scheme.onSurfaceVariant);
    default:
      return QColor::fromRgba(scheme.error);
  }
}

}  // namespace

OrderCardDelegate::OrderCardDelegate(const OrderListState& state,
                                     std::function<QString()> currencySymbol, QObject* parent)
    : QStyledItemDelegate(parent), state_(state), currencySymbol_(std::move(currencySymbol)) {}

QSize OrderCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const Order& order = state_.orders().value(index.row());
  return QSize(option.rect.width(), 16 + lineCount(order) * kLine + 12);
}

void OrderCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  if (index.row() >= state_.orders().size()) return;
  const Order& order = state_.orders()[index.row()];
  const ColorScheme scheme = themeSchemeOf(*option.widget);
  const AppMessages& m = appMessages();
  const QRect card = cardRect(option.rect);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor::fromRgba(scheme.surfaceContainer));
  painter->drawRoundedRect(card, 12, 12);
  const QColor status = statusColour(scheme, order.status);
  painter->setPen(QColor::fromRgba(scheme.onSurface));
  QFont bold = option.font;
  bold.setBold(true);
  painter->setFont(bold);
  const QRect header = lineRect(card, 0);
  painter->drawText(
      header.adjusted(0, 0, -110, 0), Qt::AlignVCenter | Qt::AlignLeft,
      painter->fontMetrics().elidedText(order.plan.name, Qt::ElideRight, header.width() - 110));
  painter->setPen(status);
  painter->drawText(header, Qt::AlignVCenter | Qt::AlignRight, orderStatusLabel(order.status));
  painter->setFont(option.font);
  painter->setPen(QColor::fromRgba(scheme.onSurface));
  painter->drawText(lineRect(card, 1), Qt::AlignVCenter | Qt::AlignLeft,
                    orderPeriodLabel(order.period));
  painter->setPen(QColor::fromRgba(scheme.primary));
  painter->setFont(bold);
  painter->drawText(lineRect(card, 1), Qt::AlignVCenter | Qt::AlignRight,
                    formatAmount(order.totalAmount, currencySymbol_()));
  painter->setFont(option.font);
  painter->setPen(QColor::fromRgba(scheme.onSurface));
  const QString tradeNo = m.tradeNo() + QStringLiteral(": ") + order.tradeNo;
  const QRect tradeLine = lineRect(card, 2);
  painter->drawText(tradeLine, Qt::AlignVCenter | Qt::AlignLeft, tradeNo);
  // The copy mark after the trade number: a tap on the line copies it.
  const int copyX = tradeLine.left() + painter->fontMetrics().horizontalAdvance(tradeNo) + 8;
  const int copySide = painter->fontMetrics().height();
  painter->drawPixmap(QRect(copyX, tradeLine.center().y() - copySide / 2, copySide, copySide),
                      MaterialIcon::icon(MaterialIcon::contentCopy,
                                         QColor::fromRgba(scheme.onSurfaceVariant), copySide)
                          .pixmap(copySide, copySide));
  painter->drawText(lineRect(card, 3), Qt::AlignVCenter | Qt::AlignLeft,
                    m.createTime() + orderTime(order.createdAt));
  int line = 4;
  if (order.paidAt)
    painter->drawText(lineRect(card, line++), Qt::AlignVCenter | Qt::AlignLeft,
                      m.paidTime() + orderTime(*order.paidAt));
  if (order.status == 0) {
    const QRect cancel = cancelRect(card, line);
    painter->setPen(QColor::fromRgba(scheme.outline));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(cancel, 8, 8);
    painter->setPen(
        QColor::fromRgba(state_.isCancelling(order.tradeNo) ? scheme.outline : scheme.primary));
    painter->drawText(cancel, Qt::AlignCenter,
                      state_.isCancelling(order.tradeNo) ? QStringLiteral("…") : m.cancel());
    const QRect pay = payRect(card, line);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(scheme.primary));
    painter->drawRoundedRect(pay, 8, 8);
    painter->setPen(QColor::fromRgba(scheme.onPrimary));
    painter->drawText(pay, Qt::AlignCenter, m.pay());
  }
  painter->restore();
}

bool OrderCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease || index.row() >= state_.orders().size())
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const Order& order = state_.orders()[index.row()];
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  const QRect card = cardRect(option.rect);
  if (lineRect(card, 2).contains(at)) {
    emit tradeNoClicked(index.row());
    return true;
  }
  if (order.status == 0 && cancelRect(card, lineCount(order) - 1).contains(at)) {
    emit cancelRequested(index.row());
    return true;
  }
  if (order.status == 0 && payArea(order, option.rect).contains(at)) {
    emit payRequested(index.row());
    return true;
  }
  return false;
}

QRect OrderCardDelegate::payArea(const Order& order, const QRect& item) {
  return payRect(cardRect(item), lineCount(order) - 1);
}
