#pragma once

#include <optional>

#include "model/brightness.h"
#include "base/record.h"

// The system bar style of the mobile layout; nothing sets it on this platform.
struct SystemUiOverlayStyle {
  std::optional<quint32> statusBarColor;
  std::optional<Brightness> statusBarBrightness;

  QUORVANE_RECORD(SystemUiOverlayStyle, statusBarColor, statusBarBrightness)
};
