#pragma once

#include <optional>

#include "controls/route_motion.h"

// How a dialog is shown: whether a tap on the barrier dismisses it, whether the background is
// blurred, and how it comes in when it has an entrance of its own (else as every dialog).
struct DialogOptions {
  bool barrierDismissible = true;
  bool blurBackground = true;
  std::optional<RouteMotion> motion;
};
