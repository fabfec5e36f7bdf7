/*
 * Lays items out in rows and reports the height they need. `arrange` serves both purposes:
 * `heightForWidth` measures with it, `setGeometry` places with it, so the two agree on where rows
 * break.
 */
#include "controls/wrap_layout.h"

#include <QWidget>

WrapLayout::WrapLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {}

// The layout owns its items; taking each one out first keeps the list free of deleted pointers.
WrapLayout::~WrapLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* WrapLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize WrapLayout::sizeHint() const { return minimumSize(); }

// Wide enough for the widest item and tall enough for the tallest, since every item may end up in
// a row of its own.
QSize WrapLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Returns the full height, margins included. With margins of 8, two rows of 20 and a spacing of 4
// it is 8 + 20 + 4 + 20 + 8 = 60.
int WrapLayout::arrange(const QRect& rect, bool apply) const {
  const QRect inner = rect.marginsRemoved(contentsMargins());
  int y = inner.y();
  QList<QLayoutItem*> row;
  int rowWidth = 0;
  int rowHeight = 0;
  const auto placeRow = [&] {
    if (row.isEmpty()) return;
    const int gaps = int(row.size()) - 1;
    const int spare = spreadsRows_ && gaps > 0 ? std::max(0, inner.width() - rowWidth) : 0;
    int x = inner.x();
    for (int index = 0; index < row.size(); ++index) {
      QLayoutItem* item = row[index];
      const QSize hint = item->sizeHint();
      // Lower items are centred in the row's height.
      if (apply) item->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2), hint));
      // The spare width split over the gaps, the rounding spread out.
      const int share = gaps > 0 ? spare * (index + 1) / gaps - spare * index / gaps : 0;
      // A spare of 10 over three gaps gives shares of 3, 3 and 4, which add up to 10 exactly.
      x += hint.width() + horizontalSpacing_ + share;
    }
    y += rowHeight + verticalSpacing_;
    row.clear();
    rowWidth = 0;
    rowHeight = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    const int needed = rowWidth + (row.isEmpty() ? 0 : horizontalSpacing_) + hint.width();
    // An item wider than the layout still gets a row, since an empty row never wraps.
    if (!row.isEmpty() && needed > inner.width()) placeRow();
    rowWidth += (row.isEmpty() ? 0 : horizontalSpacing_) + hint.width();
    rowHeight = std::max(rowHeight, hint.height());
    row.append(item);
  }
  // Taken before the last `placeRow`, which clears the row.
  const bool any = !row.isEmpty() || y > inner.y();
  placeRow();
  // Each placed row added a spacing below it; the last one is removed.
  const int bottom = any ? y - verticalSpacing_ : y;
  return bottom - rect.y() + contentsMargins().bottom();
}
