#pragma once

#include "base/record.h"

// 2 values compared as one, so a dependent recomputes only when one of them changes.
template <typename A, typename B>
struct VM2 {
  A a{};
  B b{};

  QUORVANE_RECORD(VM2, a, b)
  QUORVANE_RECORD_TYPE_ARGUMENTS(A, B)
};
