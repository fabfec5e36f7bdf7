#pragma once

#include "base/record.h"

// A width and a height in device-independent units.
struct Size {
  double width = 0.0;
  double height = 0.0;

  QUORVANE_RECORD(Size, width, height)
};
