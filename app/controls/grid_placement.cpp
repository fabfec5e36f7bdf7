/*
 * Places tiles one after another in the lowest spot that has enough adjacent columns. The only
 * state during a run is the bottom of each column, with the spacing below its last tile included.
 */
#include "controls/grid_placement.h"

#include <algorithm>
#include <limits>

namespace {

// Levels closer than this count as one (a fixed tolerance, not a relative one).
constexpr double levelTolerance = 1.0000000001;

// Also true when a is higher by up to about one unit: 100.8 passes against 100, 101.5 does not.
bool lowerOrNear(double a, double b) { return a < b || std::abs(a - b) < levelTolerance; }

}  // namespace

GridPlacement::GridPlacement(int crossAxisCount, double mainAxisSpacing, double crossAxisSpacing)
    : crossAxisCount_(std::max(1, crossAxisCount)),
      mainAxisSpacing_(mainAxisSpacing),
      crossAxisSpacing_(crossAxisSpacing) {}

// Tries each column's bottom as a level and takes the first n adjacent columns that reach no lower
// than it. For bottoms 50, 0, 0 and n 2, level 50 gives column 0, then level 0 improves that to
// column 1. The highest bottom admits all columns, so a place exists whenever n is within the
// count.
std::pair<int, double> GridPlacement::bestPlace(const QList<double>& columnBottoms, int n) {
  const int count = int(columnBottoms.size());
  std::pair<int, double> best{0, std::numeric_limits<double>::infinity()};
  for (int i = 0; i < count; ++i) {
    const double level = columnBottoms[i];
    if (lowerOrNear(best.second, level)) continue;
    int start = 0;
    int run = 0;
    for (int column = 0; column < count && run < n && count - column >= n - run; ++column) {
      if (lowerOrNear(columnBottoms[column], level)) {
        if (++run == n) best = {start, level};
      } else {
        run = 0;
        start = column + 1;
      }
    }
  }
  return best;
}

GridPlacement::Result GridPlacement::place(const QList<GridCell>& cells, double width,
                                           const NaturalHeight& naturalHeight) const {
  // Column plus gap: width 320, spacing 10 and three columns give 110, so one column is 100 wide
  // and two are 210.
  const double stride = (width + crossAxisSpacing_) / crossAxisCount_;
  QList<double> bottoms(crossAxisCount_, 0.0);
  Result result;
  for (int index = 0; index < cells.size(); ++index) {
    const GridCell& cell = cells[index];
    const int n = std::clamp(cell.crossAxisCellCount, 1, crossAxisCount_);
    const double tileWidth = n * stride - crossAxisSpacing_;
    const double tileHeight = cell.mainAxisCellCount
                                  ? *cell.mainAxisCellCount * stride - mainAxisSpacing_
                                  : naturalHeight(index, tileWidth);
    const auto [column, level] = bestPlace(bottoms, n);
    result.tiles.append({QPointF(column * stride, level), QSizeF(tileWidth, tileHeight)});
    // All spanned columns move to the tile's end, even those that were lower, so gaps beneath it
    // are not filled later.
    std::fill(bottoms.begin() + column, bottoms.begin() + column + n,
              level + tileHeight + mainAxisSpacing_);
  }
  if (!cells.isEmpty()) {
    // The spacing below the lowest tile is taken off again.
    result.height =
        std::max(0.0, *std::max_element(bottoms.cbegin(), bottoms.cend()) - mainAxisSpacing_);
  }
  return result;
}
