#pragma once

#include "base/record.h"

// 3 values compared as one, so a dependent recomputes only when one of them changes.
template <typename A, typename B, typename C>
struct VM3 {
  A a{};
  B b{};
  C c{};

  QUORVANE_RECORD(VM3, a, b, c)
  QUORVANE_RECORD_TYPE_ARGUMENTS(A, B, C)
};
