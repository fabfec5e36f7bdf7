/*
 * Paints each order as a card and turns mouse releases on it into signals that carry the row.
 * Size, painting, hit tests and the two area queries all compute their rectangles through one
 * geometry function, so what is drawn and what reacts agree as long as they get the same item
 * rectangle and font. Orders are looked up by row in the list state, not in the model. Status 0
 * adds the cancel and pay buttons, and a running cancellation keeps its card repainting.
 */
#include "pages/store/order_card_delegate.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "controls/circular_progress.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/order_list_state.h"
#include "pages/store/store_amounts.h"
#include "pages/store/store_icons.h"

namespace {

constexpr int kSideMargin = 16;
// Part of the item's height but not of the card, so it shows as the space below each card.
constexpr int kCardGap = 12;
constexpr int kRadius = 12;
constexpr int kPadding = 14;
constexpr int kRowGap = 6;
constexpr int kIcon = 16;
constexpr int kIconGap = 8;
constexpr int kButtonGap = 12;
constexpr int kRing = 16;
// At most 25 repaints of the ring a second.
constexpr int kRingFrameMs = 40;

QString orderTime(qint64 seconds) {
  // The time is shown in the local time zone.
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Status colours: waiting the tertiary colour, opening and completed the primary, cancelled and
// deducted the muted text colour, anything else the error colour.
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

// Status 1, 4 and unknown values share the receipt icon; 1 and 4 are told apart from unknown ones
// by colour and label.
char32_t statusIcon(qint64 status) {
  switch (status) {
    case 0:
      return store_icons::hourglass;
    case 2:
      return store_icons::cancel;
    case 3:
      return store_icons::checkCircle;
    default:
      return store_icons::receipt;
  }
}

QColor tinted(QColor colour, qreal alpha) {
  // Replaces the colour's alpha rather than scaling it.
  colour.setAlphaF(float(alpha));
  return colour;
}

QFont boldOf(const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return bold;
}

QFont smallOf(const QFont& font) {
  QFont small = font;
  // A font sized in points reports a pixel size of -1, so each kind is reduced in its own unit: 14
  // px becomes 12 px, 10 pt becomes 8.6 pt. The lower bound is there because Qt rejects a pixel
  // size of 0 or less.
  if (small.pixelSize() > 0)
    small.setPixelSize(std::max(1, small.pixelSize() - 2));
  else
    small.setPointSizeF(small.pointSizeF() * 0.86);
  small.setBold(true);
  return small;
}

// Where everything of one card lies, for painting and for taps alike.
struct CardGeometry {
  // Rectangles that do not apply stay null: paid without a payment time, cancel and pay for a
  // status other than 0. A null QRect contains no point, so it cannot be hit.
  QRect card;
  QRect header;
  QRect statusIcon;
  QRect name;
  QRect chip;
  QRect period;
  QRect trade;
  QRect created;
  QRect paid;
  QRect cancel;
  QRect pay;
  // The height of the whole list item: the card's plus the gap below it.
  int height = 0;
};

int rowHeight(const QFont& font) { return std::max(kIcon, QFontMetrics(font).height()) + 2; }

int buttonWidth(const QFont& font, const QString& label) {
  // Measured in bold, as the label is painted: a label 40 wide gives 16 + 8 + 40 + 32 = 96.
  return kIcon + kIconGap + QFontMetrics(boldOf(font)).horizontalAdvance(label) + 2 * 16;
}

// Only the left, top and width of the item are read, never its height, so sizeHint can call this
// before the height is known.
CardGeometry geometryOf(const Order& order, const QRect& item, const QFont& font) {
  const AppMessages& m = appMessages();
  CardGeometry g;
  const int row = rowHeight(font);
  const int headerHeight = std::max(44, QFontMetrics(font).height() + 22);
  const int buttonHeight = std::max(36, QFontMetrics(font).height() + 16);
  const int rows = 3 + (order.paidAt ? 1 : 0);
  // For a font height of 16, a row is 18 and the header 44, so three rows give 44 + 14 + 54 + 12 +
  // 14 = 138. Status 0 adds 7 + 36, making 181, and the item is 193 with the gap.
  int height = headerHeight + kPadding + rows * row + (rows - 1) * kRowGap + kPadding;
  if (order.status == 0) height += kPadding / 2 + buttonHeight;
  g.height = height + kCardGap;
  g.card = QRect(item.left() + kSideMargin, item.top(), item.width() - 2 * kSideMargin, height);
  g.header = QRect(g.card.left(), g.card.top(), g.card.width(), headerHeight);
  const int centre = g.header.center().y();
  g.statusIcon = QRect(g.header.left() + kPadding, centre - 10, 20, 20);
  const QFont chipFont = smallOf(font);
  const QFontMetrics chipMetrics(chipFont);
  const int chipWidth = chipMetrics.horizontalAdvance(orderStatusLabel(order.status)) + 20;
  const int chipHeight = chipMetrics.height() + 8;
  // QRect::right() is left + width - 1, hence the + 1: with a header ending at 299 and a chip 60
  // wide, the chip runs from 226 to 285, which leaves the 14 of padding.
  g.chip = QRect(g.header.right() - kPadding - chipWidth + 1, centre - chipHeight / 2, chipWidth,
                 chipHeight);
  const int nameLeft = g.statusIcon.right() + 1 + 10;
  // The name gets what lies between icon and chip; on a narrow card the width stops at 0 instead
  // of going negative.
  g.name =
      QRect(nameLeft, g.header.top(), std::max(0, g.chip.left() - 10 - nameLeft), headerHeight);
  const int left = g.card.left() + kPadding;
  const int width = g.card.width() - 2 * kPadding;
  int y = g.header.bottom() + 1 + kPadding;
  // Hands out the current row and moves y past it and its gap, so the order of the calls below is
  // the order on the card.
  const auto next = [&] {
    const QRect line(left, y, width, row);
    y += row + kRowGap;
    return line;
  };
  g.period = next();
  g.trade = next();
  g.created = next();
  if (order.paidAt) g.paid = next();
  if (order.status == 0) {
    // y already includes the gap after the last row, which is taken back before the buttons' own
    // spacing. The height above counts the same way, so the padding below the buttons comes out at
    // 14.
    const int top = y - kRowGap + kPadding / 2;
    const int payWidth = buttonWidth(font, m.pay());
    const int cancelWidth = buttonWidth(font, m.cancel());
    g.pay = QRect(g.card.right() - kPadding - payWidth + 1, top, payWidth, buttonHeight);
    // Placed from the pay button leftwards, so both stay at the card's end whatever the width of
    // their labels.
    g.cancel = QRect(g.pay.left() - kButtonGap - cancelWidth, top, cancelWidth, buttonHeight);
  }
  return g;
}

// An icon before a text in the row; the text is cut to what is left.
void drawIconRow(QPainter& painter, const QRect& row, char32_t icon, const QColor& iconColour,
                 const QString& text, const QColor& textColour) {
  painter.drawPixmap(QRect(row.left(), row.center().y() - kIcon / 2, kIcon, kIcon),
                     MaterialIcon::pixmap(icon, iconColour, kIcon));
  const QRect textRect = row.adjusted(kIcon + kIconGap, 0, 0, 0);
  painter.setPen(textColour);
  // Cut by the metrics of the painter's current font, so callers must set the font before calling.
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

// Expects the bold font to be set on the painter, since the button's width was measured with it.
// Busy changes the ink to muted and puts the ring where the icon was; the box itself stays as it
// is.
void drawButton(QPainter& painter, const QRect& box, bool filled, const QColor& accent,
                const QColor& onAccent, const QColor& outline, char32_t icon, const QString& label,
                bool busy, const QColor& muted) {
  const qreal radius = box.height() / 2.0;
  if (filled) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
  } else {
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
  }
  // The half-pixel inset centres the 1-wide outline on whole pixels, so it stays sharp and inside
  // the box.
  painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  const QColor ink = busy ? muted : filled ? onAccent : accent;
  const int labelWidth = painter.fontMetrics().horizontalAdvance(label);
  // Centres icon, gap and label as one group: in a box 96 wide with a label of 40, the group is 64
  // and starts 16 in.
  const int start = box.left() + (box.width() - (kIcon + kIconGap + labelWidth)) / 2;
  const QRect mark(start, box.center().y() - kIcon / 2, kIcon, kIcon);
  if (busy)
    CircularProgress::paintArc(painter, QRectF(mark), 2, ink, CircularProgress::clockAngle());
  else
    painter.drawPixmap(mark, MaterialIcon::pixmap(icon, ink, kIcon));
  painter.setPen(ink);
  // The 2 extra pixels keep rounding in the text metrics from clipping the last letter.
  painter.drawText(QRect(mark.right() + 1 + kIconGap, box.top(), labelWidth + 2, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label);
}

}  // namespace

OrderCardDelegate::OrderCardDelegate(const OrderListState& state,
                                     std::function<QString()> currencySymbol, QObject* parent)
    : QStyledItemDelegate(parent), state_(state), currencySymbol_(std::move(currencySymbol)) {}

QSize OrderCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // value() gives a default order for a row outside the list, so a size is still returned; the
  // reference keeps that temporary alive.
  const Order& order = state_.orders().value(index.row());
  return QSize(option.rect.width(), geometryOf(order, option.rect, option.font).height);
}

void OrderCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The model may ask for a row the state does not hold; it is left unpainted instead of indexing
  // past the end.
  if (index.row() >= state_.orders().size()) return;
  const Order& order = state_.orders()[index.row()];
  const ColorScheme scheme = themeSchemeOf(*option.widget);
  const bool dark = scheme.brightness == Brightness::dark;
  const AppMessages& m = appMessages();
  const CardGeometry g = geometryOf(order, option.rect, option.font);
  const QColor status = statusColour(scheme, order.status);
  const QColor text = QColor::fromRgba(scheme.onSurface);
  const QColor muted = QColor::fromRgba(scheme.onSurfaceVariant);
  const QColor primary = QColor::fromRgba(scheme.primary);
  // The painter is shared with the view's other items, so all changes to it are undone at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(g.card), kRadius, kRadius);
  painter->fillPath(card, QColor::fromRgba(scheme.surfaceContainer));
  // The band's tint is clipped by the card, so only its top corners are round.
  painter->save();
  painter->setClipPath(card);
  painter->fillRect(g.header, tinted(status, dark ? 0.22 : 0.12));
  painter->restore();
  painter->drawPixmap(g.statusIcon, MaterialIcon::pixmap(statusIcon(order.status), status, 20));
  const QFont bold = boldOf(option.font);
  // Set before the name is cut, because the cut uses the painter's current metrics.
  painter->setFont(bold);
  painter->setPen(text);
  painter->drawText(
      g.name, Qt::AlignVCenter | Qt::AlignLeft,
      painter->fontMetrics().elidedText(order.plan.name, Qt::ElideRight, g.name.width()));
  painter->setPen(Qt::NoPen);
  painter->setBrush(tinted(status, dark ? 0.26 : 0.16));
  painter->drawRoundedRect(QRectF(g.chip), g.chip.height() / 2.0, g.chip.height() / 2.0);
  painter->setFont(smallOf(option.font));
  painter->setPen(status);
  painter->drawText(g.chip, Qt::AlignCenter, orderStatusLabel(order.status));

  painter->setFont(option.font);
  const QString amount = formatAmount(order.totalAmount, currencySymbol_());
  painter->setFont(bold);
  // Measured in the bold font it is drawn with; the period text before it is then shortened by
  // this width plus 12, so the two never overlap.
  const int amountWidth = painter->fontMetrics().horizontalAdvance(amount);
  painter->setPen(primary);
  painter->drawText(g.period, Qt::AlignVCenter | Qt::AlignRight, amount);
  painter->setFont(option.font);
  drawIconRow(*painter, g.period.adjusted(0, 0, -amountWidth - 12, 0), store_icons::dateRange,
              muted, orderPeriodLabel(order.period), text);
  // The trade number row copies on a tap; the copy mark follows the number.
  const QString tradeNo = m.tradeNo() + QStringLiteral(": ") + order.tradeNo;
  const QRect tradeText = g.trade.adjusted(0, 0, -(kIcon + kIconGap), 0);
  drawIconRow(*painter, tradeText, store_icons::receipt, muted, tradeNo, text);
  // The drawn width is the text's own or, when cut, the room left. In a row 300 wide, a long
  // number gets 276 - 24 = 252, and the mark starts at 24 + 252 + 8 = 284 and ends exactly at the
  // row's edge.
  const int shown = std::min(painter->fontMetrics().horizontalAdvance(tradeNo),
                             tradeText.width() - kIcon - kIconGap);
  painter->drawPixmap(QRect(g.trade.left() + kIcon + kIconGap + shown + kIconGap,
                            g.trade.center().y() - kIcon / 2, kIcon, kIcon),
                      MaterialIcon::pixmap(store_icons::contentCopy, primary, kIcon));
  drawIconRow(*painter, g.created, store_icons::schedule, muted,
              m.createTime() + orderTime(order.createdAt), muted);
  if (order.paidAt)
    drawIconRow(*painter, g.paid, store_icons::doneAll, muted,
                m.paidTime() + orderTime(*order.paidAt), muted);
  if (order.status == 0) {
    const bool cancelling = state_.isCancelling(order.tradeNo);
    painter->setFont(bold);
    drawButton(*painter, g.cancel, false, primary, QColor::fromRgba(scheme.onPrimary),
               QColor::fromRgba(scheme.outline), store_icons::close, m.cancel(), cancelling, muted);
    drawButton(*painter, g.pay, true, primary, QColor::fromRgba(scheme.onPrimary), {},
               store_icons::payment, m.pay(), false, muted);
    // The ring turns while the cancellation runs.
    if (cancelling) {
      QPointer<QWidget> view(const_cast<QWidget*>(option.widget));
      const QRect ring = g.cancel;
      // Each paint schedules just one more, so the animation ends by itself once the order is no
      // longer cancelling or its card is not painted. The view is both the timer's context and
      // held by a guarded pointer, as it can go before the timer fires.
      QTimer::singleShot(kRingFrameMs, view, [view, ring] {
        if (!view) return;
        // An item view paints its items on the viewport, so the update has to go there.
        if (auto* items = qobject_cast<QAbstractItemView*>(view.data()))
          items->viewport()->update(ring);
        else
          view->update(ring);
      });
    }
  }
  painter->restore();
}

bool OrderCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
  // Acts on the release; other events and rows outside the list go to the base class.
  if (event->type() != QEvent::MouseButtonRelease || index.row() >= state_.orders().size())
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const Order& order = state_.orders()[index.row()];
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  const CardGeometry g = geometryOf(order, option.rect, option.font);
  // The whole row is the target, not just the copy mark.
  if (g.trade.contains(at)) {
    emit tradeNoClicked(index.row());
    return true;
  }
  if (order.status == 0 && g.cancel.contains(at)) {
    // A tap during a running cancellation is consumed without asking for a second one.
    if (!state_.isCancelling(order.tradeNo)) emit cancelRequested(index.row());
    return true;
  }
  if (order.status == 0 && g.pay.contains(at)) {
    emit payRequested(index.row());
    return true;
  }
  return false;
}

// Null unless the order's status is 0, like the cancel area; item and font must be those used for
// painting.
QRect OrderCardDelegate::payArea(const Order& order, const QRect& item, const QFont& font) {
  return geometryOf(order, item, font).pay;
}

QRect OrderCardDelegate::cancelArea(const Order& order, const QRect& item, const QFont& font) {
  return geometryOf(order, item, font).cancel;
}
