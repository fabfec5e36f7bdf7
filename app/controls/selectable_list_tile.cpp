/*
 * Draws a list row as a rounded card with a title and a checkbox, and turns clicks on it into
 * callbacks. The static rectangle methods derive the geometry from the row's rectangle, and
 * painting, clicks and tooltips share them, so the areas that react match what is drawn. The
 * selected state is read from the model; a click only reports the wanted value, and the row looks
 * different once the model's check state has changed.
 */
#include "controls/selectable_list_tile.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "controls/card_colors.h"
#include "controls/selection_checkbox.h"
#include "controls/text_metrics.h"
#include "controls/theme.h"

namespace {

constexpr qreal cardRadius = 18;
constexpr QMargins outerPadding{16, 4, 16, 4};
constexpr int contentPadding = 16;
constexpr int minVerticalPadding = 12;
// Beyond the one-line body text, the row's minimum height.
constexpr int minHeightBeyondText = 32;
constexpr int trailingGap = 16;

// The title cut to the width of titleRect. Painting and the tooltip check both use it, so they
// agree on whether the title is cut.
QString elidedTitle(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QString title = index.data(Qt::DisplayRole).toString();
  return QFontMetrics(option.font)
      .elidedText(title, Qt::ElideRight, SelectableListTile::titleRect(option.rect).width());
}

}  // namespace

SelectableListTile::SelectableListTile(Actions actions, QObject* parent)
    : QStyledItemDelegate(parent), actions_(std::move(actions)) {}

QRect SelectableListTile::cardRect(const QRect& row) { return row.marginsRemoved(outerPadding); }

QRect SelectableListTile::checkboxRect(const QRect& row) {
  const QRect card = cardRect(row);
  const int side = SelectionCheckbox::side;
  // QRect::right() is the last pixel inside, hence the + 1. In a row from x = 0 with width 300 the
  // card's right() is 283, so the box starts at 268 - side and ends 16 pixels before the card's
  // edge at 284. For an even height center() is the pixel just above the middle, which the other +
  // 1 makes up for.
  return {card.right() - contentPadding - side + 1, card.center().y() - side / 2 + 1, side, side};
}

QRect SelectableListTile::titleRect(const QRect& row) {
  const QRect card = cardRect(row);
  return card.adjusted(contentPadding, minVerticalPadding,
                       -(contentPadding + SelectionCheckbox::side + trailingGap),
                       -minVerticalPadding);
}

// An index without a check state yields the enum's zero value, Unchecked, and so counts as not
// selected.
bool SelectableListTile::isSelected(const QModelIndex& index) {
  return index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

void SelectableListTile::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // Views hand their viewport over; a delegate drawn for no widget takes its view's scheme.
  const QWidget* widget = option.widget ? option.widget : qobject_cast<const QWidget*>(parent());
  // With neither an option widget nor a parent widget, a default scheme is painted.
  const ColorScheme scheme = widget ? themeSchemeOf(*widget) : ColorScheme{};
  const bool selected = isSelected(index);
  const CardColors colors = CardColors::of(scheme, CommonCardType::filled, selected, false);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(cardRect(option.rect)), cardRadius, cardRadius);
  painter->fillPath(card, colors.background);
  painter->setPen(colors.foreground);
  painter->setFont(option.font);
  painter->drawText(titleRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter,
                    elidedTitle(option, index));
  SelectionCheckbox::paint(*painter, QRectF(checkboxRect(option.rect)), selected, scheme);
  painter->restore();
}

QSize SelectableListTile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int textHeight = QFontMetrics(option.font).height();
  const int minimum = qCeil(appTextMetrics().bodyMediumHeight()) + minHeightBeyondText;
  // The tallest need wins: the body text minimum, the title in the view's font, or the checkbox,
  // the last two with 12 pixels above and below. The width leaves no room for the title, which is
  // elided to whatever the row gives it.
  const int card = std::max({minimum, textHeight + 2 * minVerticalPadding,
                             SelectionCheckbox::side + 2 * minVerticalPadding});
  return {outerPadding.left() + outerPadding.right() + 2 * contentPadding + SelectionCheckbox::side,
          card + outerPadding.top() + outerPadding.bottom()};
}

bool SelectableListTile::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
  // A tap counts on release. Releases are not passed to the base class, which would toggle a
  // user-checkable item in the model itself, besides the callback.
  if (event->type() != QEvent::MouseButtonRelease)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  // Other buttons and the gap around the card are left unhandled, while a left release on the card
  // is consumed even when no callback is set.
  if (mouse->button() != Qt::LeftButton || !cardRect(option.rect).contains(at)) return false;
  if (checkboxRect(option.rect).contains(at)) {
    if (actions_.onCheckboxChanged) actions_.onCheckboxChanged(index, !isSelected(index));
  } else if (actions_.onTap) {
    actions_.onTap(index);
  }
  return true;
}

bool SelectableListTile::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip)
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString title = index.data(Qt::DisplayRole).toString();
  // A title that fits needs no tooltip, so one still showing for another row is hidden. Returning
  // true keeps the base class from showing a tooltip of its own.
  if (elidedTitle(option, index) == title) {
    QToolTip::hideText();
    return true;
  }
  QToolTip::showText(event->globalPos(), title, view);
  return true;
}
