#pragma once

#include <optional>

#include "base/record.h"

// The saved window geometry; a width and height of 0 mean none has been saved.
struct WindowProps {
  double width = 0.0;
  double height = 0.0;
  std::optional<double> top;
  std::optional<double> left;

  QUORVANE_RECORD(WindowProps, width, height, top, left)
  QUORVANE_RECORD_JSON(WindowProps)
};
