#pragma once

#include "state/notifier.h"

// A counter bumped to re-sort proxy lists.
class SortNumNotifier : public Notifier<int> {
 public:
  // Returns the current number and stores the next.
  int incrementSortNum() {
    const int current = state();
    setState(current + 1);
    return current;
  }
};
