#pragma once

#include "model/traffic.h"
#include "base/record.h"

// The inputs of the tray title: the newest traffic sample (0/0 without one).
struct TrayTitleState {
  Traffic traffic;
  bool showTrayTitle = false;

  QUORVANE_RECORD(TrayTitleState, traffic, showTrayTitle)
};
