#pragma once

#include <optional>

// How a side page opens: its width on the desktop layout (360 when absent), whether the
// background is blurred, and whether it is pushed as a full page even on the desktop layout.
struct SidePageOptions {
  std::optional<int> maxWidth;
  bool blurBackground = false;
  bool forcePage = false;
};
