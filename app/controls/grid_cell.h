#pragma once

#include <optional>

#include "base/record.h"

// How many columns a tile of a GridLayout spans, and how many rows of cells (none: the tile takes
// its own height).
struct GridCell {
  int crossAxisCellCount = 1;
  std::optional<int> mainAxisCellCount;

  QUORVANE_RECORD(GridCell, crossAxisCellCount, mainAxisCellCount)
};
