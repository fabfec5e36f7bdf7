/*
 * Adapts the placement algorithm to Qt's layout system. The items and their cells are kept in one
 * list, and placeAt runs the placement for a given width. Both heightForWidth and setGeometry go
 * through it, so the height asked for and the boxes handed out come from the same calculation.
 */
#include "controls/grid_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <cmath>

GridLayout::GridLayout(int crossAxisCount, double mainAxisSpacing, double crossAxisSpacing,
                       QWidget* parent)
    : QLayout(parent),
      crossAxisCount_(crossAxisCount),
      mainAxisSpacing_(mainAxisSpacing),
      crossAxisSpacing_(crossAxisSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, not the widgets in them: deleting a widget item leaves its widget
// alone.
GridLayout::~GridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void GridLayout::addCell(QWidget* tile, const GridCell& cell) {
  addChildWidget(tile);
  items_.append({new QWidgetItem(tile), cell});
  // Drops cached size information so that the new tile is taken into account.
  invalidate();
}

void GridLayout::setCell(QWidget* tile, const GridCell& cell) {
  for (Entry& entry : items_) {
    // Other tiles and unchanged cells are skipped, which avoids a needless new layout.
    if (entry.item->widget() != tile || entry.cell == cell) continue;
    entry.cell = cell;
    invalidate();
  }
}

void GridLayout::setCounts(int crossAxisCount, double mainAxisSpacing, double crossAxisSpacing) {
  if (crossAxisCount == crossAxisCount_ && mainAxisSpacing == mainAxisSpacing_ &&
      crossAxisSpacing == crossAxisSpacing_) {
    return;
  }
  crossAxisCount_ = crossAxisCount;
  mainAxisSpacing_ = mainAxisSpacing;
  crossAxisSpacing_ = crossAxisSpacing;
  invalidate();
}

void GridLayout::addItem(QLayoutItem* item) { items_.append({item, GridCell{}}); }

QLayoutItem* GridLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index].item : nullptr;
}

// Ownership of the item passes to the caller; its cell is dropped with the entry.
QLayoutItem* GridLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index).item;
}

GridPlacement::Result GridLayout::placeAt(int width) const {
  QList<GridCell> cells;
  cells.reserve(items_.size());
  for (const Entry& entry : items_) cells.append(entry.cell);
  return GridPlacement(crossAxisCount_, mainAxisSpacing_, crossAxisSpacing_)
      .place(cells, width, [this](int index, double tileWidth) -> double {
        const QLayoutItem* item = items_[index].item;
        // Rounded down as in setGeometry, so a wrapping tile is measured at the width it will get.
        const int width = int(std::floor(tileWidth));
        return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
      });
}

int GridLayout::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const int inner = width - margins.left() - margins.right();
  // A fractional height is rounded up, 100.4 to 101, so the last row is not cut short.
  return int(std::ceil(placeAt(inner).height)) + margins.top() + margins.bottom();
}

// Wide enough for the widest tile in each column: three columns and a widest hint of 100 give 300,
// and the height follows from that.
QSize GridLayout::sizeHint() const {
  int width = 0;
  for (const Entry& entry : items_) width = std::max(width, entry.item->sizeHint().width());
  width *= crossAxisCount_;
  return {width, heightForWidth(width)};
}

// Lets a parent shrink the grid below its tiles' hints.
QSize GridLayout::minimumSize() const { return {0, 0}; }

void GridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inner = rect.marginsRemoved(contentsMargins());
  // The result has one tile per cell in the same order, so an index fits both lists.
  const GridPlacement::Result placed = placeAt(inner.width());
  for (int index = 0; index < items_.size(); ++index) {
    const GridPlacement::Tile& tile = placed.tiles[index];
    const QPointF topLeft = inner.topLeft() + tile.offset;
    const QRect box(QPoint(qRound(topLeft.x()), qRound(topLeft.y())),
                    QSize(int(std::floor(tile.size.width())), int(std::floor(tile.size.height()))));
    // Exactly the tile's box, whatever the widget's own size policy would allow.
    QLayoutItem* item = items_[index].item;
    if (QWidget* widget = item->widget()) {
      widget->setGeometry(box);
    } else {
      item->setGeometry(box);
    }
  }
}
