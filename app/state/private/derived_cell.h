#pragma once

#include <functional>

#include "base/record.h"
#include "state/async_value.h"
#include "state/cell.h"
#include "state/private/dependencies.h"
#include "state/ref.h"

namespace state_detail {

// A computed value. When an input changes it is only marked stale; it is recomputed once its
// inputs are current, so it never mixes a new input with an old one.
template <typename T>
class DerivedCell : public ValueCell<T> {
 public:
  template <typename P>
  DerivedCell(ProviderContainer& container, const P& provider)
      : ValueCell<T>(container, provider.key(), provider.name(), provider.keep()),
        compute_(provider.compute()) {
    value_ = evaluate();
  }

  const T& value() const override { return value_; }

  void refresh() override {
    // Marked again while computing: an input changed under the computation.
    while (this->stale_) {
      const bool inputsChanged = dependencies_.changed();
      this->stale_ = false;
      if (!inputsChanged) return;
      T value = evaluate();
      if (qv::valueEqual(value_, value)) continue;
      T previous = std::exchange(value_, std::move(value));
      this->notify(previous, value_);
    }
  }

 private:
  T evaluate() {
    Dependencies next;
    Ref ref(this->container_, next, *this);
    T value = compute_(ref);
    dependencies_ = std::move(next);  // the old inputs are let go only after the new are held
    // An asynchronous computation that waits or fails keeps showing its last value.
    if constexpr (isAsyncValue<T>) value = value.carrying(value_.value);
    return value;
  }

  std::function<T(Ref&)> compute_;
  Dependencies dependencies_;
  T value_{};
};

}  // namespace state_detail
