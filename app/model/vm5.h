#pragma once

#include "base/record.h"

// 5 values compared as one, so a dependent recomputes only when one of them changes.
template <typename A, typename B, typename C, typename D, typename E>
struct VM5 {
  A a{};
  B b{};
  C c{};
  D d{};
  E e{};

  QUORVANE_RECORD(VM5, a, b, c, d, e)
  QUORVANE_RECORD_TYPE_ARGUMENTS(A, B, C, D, E)
};
