/*
 * Draws each row as a slice of one continuous block, working out from its index and the model's
 * row count which corners to round and whether a divider follows. Texts and selection come from
 * the EditorListModel roles. paint() and sizeHint() share the paddings and the line gap, so these
 * must change together, and markRect() serves both painting and the page's hit test.
 */
#include "controls/editor_row_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/editor_list_model.h"
#include "controls/palette_colors.h"
#include "controls/selection_checkbox.h"
#include "controls/theme.h"

namespace {

constexpr qreal blockRadius = 24;
constexpr int sidePadding = 16;
constexpr int verticalPadding = 14;
constexpr int markSize = SelectionCheckbox::side;
constexpr int dividerIndent = 14;
constexpr int selectedAlpha = 204;

// Traces the outline clockwise from the left edge. A radius of 0 makes the arc rectangles null,
// and arcTo then adds nothing, leaving square corners: a middle row is a plain rectangle, while a
// sole row is rounded at all four.
QPainterPath rowOutline(const QRectF& row, bool first, bool last) {
  const qreal top = first ? blockRadius : 0;
  const qreal bottom = last ? blockRadius : 0;
  QPainterPath path;
  path.moveTo(row.left(), row.top() + top);
  path.arcTo(QRectF(row.left(), row.top(), 2 * top, 2 * top), 180, -90);
  path.lineTo(row.right() - top, row.top());
  path.arcTo(QRectF(row.right() - 2 * top, row.top(), 2 * top, 2 * top), 90, -90);
  path.lineTo(row.right(), row.bottom() - bottom);
  path.arcTo(QRectF(row.right() - 2 * bottom, row.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0,
             -90);
  path.lineTo(row.left() + bottom, row.bottom());
  path.arcTo(QRectF(row.left(), row.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
  path.closeSubpath();
  return path;
}

}  // namespace

QRect EditorRowDelegate::markRect(const QRect& row) {
  // QRect::right() is the last pixel inside, hence the + 1. For a row from x 0 to 199 the mark
  // ends at 183, leaving 16 free pixels at the right.
  return QRect(row.right() - sidePadding - markSize + 1, row.center().y() - markSize / 2, markSize,
               markSize);
}

void EditorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const int rows = index.model()->rowCount();
  const bool first = index.row() == 0;
  const bool last = index.row() + 1 == rows;
  const bool selected = index.data(EditorListModel::SelectedRole).toBool();
  const QPalette& colors = option.palette;
  // The view uses the same painter for all its rows, so pen, font and render hint must be put back
  // at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The translucent highlight replaces the normal fill instead of lying over it, so the view's
  // background shows through a selected row.
  const QColor fill = selected ? PaletteColors::withAlpha(colors.color(QPalette::Highlight), 60)
                               : colors.color(QPalette::AlternateBase);
  painter->fillPath(rowOutline(QRectF(option.rect), first, last), fill);
  // The hover tint reuses the row's outline, so it stays inside the rounded corners, and it lies
  // over the selected fill as well.
  if (option.state & QStyle::State_MouseOver)
    painter->fillPath(rowOutline(QRectF(option.rect), first, last),
                      PaletteColors::withAlpha(colors.color(QPalette::Text), 16));
  const QRect mark = markRect(option.rect);
  // The right side gives up the mark's width and a padding on either side of it, so a long text is
  // elided before it reaches the mark.
  const QRect text = option.rect.adjusted(
      sidePadding, verticalPadding, -(sidePadding + markSize + sidePadding), -verticalPadding);
  const QString title = index.data(Qt::DisplayRole).toString();
  const QVariant subtitle = index.data(EditorListModel::SubtitleRole);
  const QFontMetrics metrics(option.font);
  painter->setPen(colors.color(QPalette::Text));
  painter->setFont(option.font);
  if (subtitle.isValid()) {
    const QRect titleLine(text.left(), text.top(), text.width(), metrics.height());
    painter->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(title, Qt::ElideRight, text.width()));
    painter->setPen(PaletteColors::withAlpha(colors.color(QPalette::Text), selectedAlpha));
    // bottom() is the title's last pixel, so + 3 leaves two free pixels. With a line height of 16
    // the title covers offsets 0 to 15 and the subtitle starts at 18.
    const QRect subtitleLine(text.left(), titleLine.bottom() + 3, text.width(), metrics.height());
    painter->drawText(subtitleLine, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(subtitle.toString(), Qt::ElideRight, text.width()));
  } else {
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(title, Qt::ElideRight, text.width()));
  }
  // The mark's colours come from the widget's scheme, so without a widget no mark is drawn.
  if (option.widget)
    SelectionCheckbox::paint(*painter, mark, selected, themeSchemeOf(*option.widget));
  if (!last) {
    painter->setPen(QPen(colors.color(QPalette::Midlight), 1));
    painter->drawLine(option.rect.left() + dividerIndent, option.rect.bottom(),
                      option.rect.right() - dividerIndent, option.rect.bottom());
  }
  painter->restore();
}

QSize EditorRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QFontMetrics metrics(option.font);
  const bool twoLines = index.data(EditorListModel::SubtitleRole).isValid();
  // An invalid subtitle means one line, while an empty but present one still takes two, as in
  // paint(). At a line height of 16 two lines need 2 * 16 + 3 = 35, and the mark's side counts
  // instead if it is larger.
  const int textHeight = twoLines ? 2 * metrics.height() + 3 : metrics.height();
  return QSize(200, std::max(textHeight, markSize) + 2 * verticalPadding);
}
