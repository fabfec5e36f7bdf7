#pragma once

#include "base/record.h"

// The sort key of one group member in the delay order.
struct DelayState {
  int delay = 0;
  bool group = false;

  QUORVANE_RECORD(DelayState, delay, group)
};
