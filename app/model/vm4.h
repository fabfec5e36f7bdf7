#pragma once

#include "base/record.h"

// 4 values compared as one, so a dependent recomputes only when one of them changes.
template <typename A, typename B, typename C, typename D>
struct VM4 {
  A a{};
  B b{};
  C c{};
  D d{};

  QUORVANE_RECORD(VM4, a, b, c, d)
  QUORVANE_RECORD_TYPE_ARGUMENTS(A, B, C, D)
};
