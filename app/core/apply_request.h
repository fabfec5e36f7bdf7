#pragma once

#include <functional>

// One request to apply the current profile.
struct ApplyRequest {
  bool force = false;
  bool silence = false;
  std::function<void()> onSetupDone;  // runs once the set-up action has been sent
};
