#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <functional>

#include "controls/grid_cell.h"

// Places tiles in equal columns, each at the highest free place where its columns are free (the
// left-most on ties), in list order.
class GridPlacement {
 public:
  struct Tile {
    QPointF offset;
    QSizeF size;
  };
  struct Result {
    QList<Tile> tiles;
    double height = 0;
  };
  // The own height of a tile without a row span, laid out at the given width.
  using NaturalHeight = std::function<double(int index, double width)>;

  GridPlacement(int crossAxisCount, double mainAxisSpacing, double crossAxisSpacing);

  Result place(const QList<GridCell>& cells, double width,
               const NaturalHeight& naturalHeight) const;

  // The column and level for a tile of n columns over the columns' bottoms.
  static std::pair<int, double> bestPlace(const QList<double>& columnBottoms, int n);

 private:
  int crossAxisCount_;
  double mainAxisSpacing_;
  double crossAxisSpacing_;
};
