#pragma once

#include "model/number.h"
#include "base/record.h"

// Upload and download byte counts of one sample or of a total.
struct Traffic {
  Number up;
  Number down;

  QUORVANE_RECORD(Traffic, up, down)
  QUORVANE_RECORD_JSON(Traffic)
};
