#pragma once

#include <functional>
#include <vector>

#include "base/record.h"
#include "state/cell.h"

namespace state_detail {

// The inputs a value was last computed from, and whether any of them changed since.
class Dependencies {
 public:
  template <typename T>
  void watch(ValueCell<T>& input, CellBase& dependent) {
    inputs_.push_back({input.addDependent(dependent), [&input, seen = input.version()] {
                         input.refresh();
                         return input.version() != seen;
                       }});
  }

  // Counts a change of the input only when the projected value differs.
  template <typename T, typename U, typename F>
  void watch(ValueCell<T>& input, CellBase& dependent, F projection, U current) {
    inputs_.push_back({input.addDependent(dependent), [&input, seen = input.version(), projection,
                                                       last = std::move(current)]() mutable {
                         input.refresh();
                         if (input.version() == seen) return false;
                         seen = input.version();
                         U projected = projection(input.value());
                         if (qv::valueEqual(last, projected)) return false;
                         last = std::move(projected);
                         return true;
                       }});
  }

  // Brings each input up to date first; stops at the first that changed.
  bool changed() {
    for (Input& input : inputs_)
      if (input.changed()) return true;
    return false;
  }

 private:
  struct Input {
    Subscription subscription;  // keeps the input alive, so the test below may reach it
    std::function<bool()> changed;
  };
  std::vector<Input> inputs_;
};

}  // namespace state_detail
