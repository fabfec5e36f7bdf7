/*
 * Opens a source through a Ref that records the inputs it watches, and turns each delivery or
 * failure into the current value. A stale mark leads to a reopening only if a recorded input
 * really changed; refresh() does that check.
 */
#pragma once

#include <functional>

#include "state/async_sink.h"
#include "state/async_value.h"
#include "state/cell.h"
#include "state/private/dependencies.h"
#include "state/ref.h"

namespace state_detail {

// A value fed by a source; a change of what the source was opened with opens it again.
template <typename T>
class StreamCell : public ValueCell<AsyncValue<T>> {
 public:
  template <typename P>
  StreamCell(ProviderContainer& container, const P& provider)
      : ValueCell<AsyncValue<T>>(container, provider.key(), provider.name(), provider.keep()),
        open_(provider.open()) {
    start();
  }

  const AsyncValue<T>& value() const override { return value_; }

  void refresh() override {
    if (!this->stale_) return;
    const bool inputsChanged = dependencies_.changed();
    // Cleared before restarting, so a mark set during the reopening is not wiped out.
    this->stale_ = false;
    if (inputsChanged) restart();
  }

 private:
  void start() {
    Dependencies next;
    Ref ref(this->container_, next, *this);
    AsyncSink<T> sink{
        [this](const T& value) { accept(AsyncValue<T>::data(value)); },
        [this](const QString& message) { accept(AsyncValue<T>::failure(message, value_.value)); }};
    source_ = open_(ref, std::move(sink));
    dependencies_ = std::move(next);
  }

  void restart() {
    // The old source ends first, so it cannot deliver after the loading state that follows.
    source_.reset();
    accept(AsyncValue<T>::loading(value_.value));
    start();
  }

  void accept(AsyncValue<T> next) {
    // An equal value stops here: no listener or dependent hears of it.
    if (value_ == next) return;
    AsyncValue<T> previous = std::exchange(value_, std::move(next));
    this->notify(previous, value_);
  }

  std::function<Subscription(Ref&, AsyncSink<T>)> open_;
  Dependencies dependencies_;
  AsyncValue<T> value_;
  Subscription source_;  // declared last: the source stops first
};

}  // namespace state_detail
