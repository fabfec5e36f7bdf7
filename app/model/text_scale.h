#pragma once

#include "base/record.h"

// The text scale factor the app root applies when enabled.
struct TextScale {
  bool enable = false;
  double scale = 1.0;

  QUORVANE_RECORD(TextScale, enable, scale)
  QUORVANE_RECORD_JSON(TextScale)
};
