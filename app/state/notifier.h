#pragma once

#include <functional>
#include <vector>

#include "base/record.h"
#include "state/cell.h"

class ProviderContainer;

// How a settable provider tells a new state from the old one. Record values compare by value;
// a test that always differs reports every replacement (capped lists).
template <typename T>
using ChangeTest = bool (*)(const T& previous, const T& next);

template <typename T>
bool valueDiffers(const T& previous, const T& next) {
  return !qv::valueEqual(previous, next);
}

template <typename T>
bool alwaysDiffers(const T&, const T&) {
  return true;
}

// A collection held as state differs unless it is the very same collection: a newly built one
// differs even with equal contents. Copies share their data, so a copy counts as the same.
template <typename T>
bool collectionDiffers(const T& previous, const T& next) {
  if constexpr (requires { previous.isSharedWith(next); })
    return !previous.isSharedWith(next);
  else  // QSet: iterators of two sets are equal only when both share one table
    return previous.constBegin() != next.constBegin() || previous.size() != next.size();
}

// Plain comparison: 0.0 equals -0.0, and a NaN always differs.
template <typename T>
bool plainDiffers(const T& previous, const T& next) {
  return !(previous == next);
}

namespace state_detail {
template <typename T, typename N>
class StateCell;
}

// Owns one settable provider's state; subclasses add the provider's own operations.
// build() gives the first state when the container has no start value for the provider.
template <typename T>
class Notifier {
 public:
  using Value = T;
  virtual ~Notifier() = default;

  const T& state() const { return state_; }

  // Replaces the state; listeners hear of it only when the change test says it differs, and
  // otherwise the replacement is silent.
  void setState(T next);

  template <typename F>
  void updateNotifierState(F&& change) {
    setState(change(state_));
  }

 protected:
  virtual T build() { return T{}; }
  ProviderContainer& container() const { return *container_; }
  // Hands every reported value of another provider to onChange, for the life of this notifier.
  template <typename P, typename F>
  void follow(const P& provider, F onChange);

 private:
  template <typename, typename>
  friend class state_detail::StateCell;

  T state_{};
  ChangeTest<T> differs_ = valueDiffers<T>;
  ProviderContainer* container_ = nullptr;
  std::function<void(const T&, const T&)> report_;
  std::vector<Subscription> followed_;
};

template <typename T>
void Notifier<T>::setState(T next) {
  const bool differs = differs_(state_, next);
  T previous = std::exchange(state_, std::move(next));
  if (differs && report_) report_(previous, state_);
}
