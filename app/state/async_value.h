#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// The value of an asynchronous provider: loading, data, or an error with the last value.
template <typename T>
struct AsyncValue {
  using Carried = T;
  enum class Status { loading, data, error };

  Status status = Status::loading;
  std::optional<T> value;
  QString error;

  static AsyncValue loading(std::optional<T> last = std::nullopt) {
    return {Status::loading, std::move(last), {}};
  }
  static AsyncValue data(T v) { return {Status::data, std::move(v), {}}; }
  static AsyncValue failure(QString message, std::optional<T> last = std::nullopt) {
    return {Status::error, std::move(last), std::move(message)};
  }

  bool isLoading() const { return status == Status::loading; }
  bool hasError() const { return status == Status::error; }
  bool hasData() const { return status == Status::data; }
  // The carried value, or the fallback while loading or after a failure without one.
  T valueOr(T fallback) const { return value ? *value : std::move(fallback); }
  // The same state carrying the given value while it loads or after a failure.
  AsyncValue carrying(std::optional<T> last) const {
    if (hasData()) return *this;
    return {status, std::move(last), error};
  }

  friend bool operator==(const AsyncValue& a, const AsyncValue& b) {
    return a.status == b.status && qv::valueEqual(a.value, b.value) && a.error == b.error;
  }
};

template <typename T>
inline constexpr bool isAsyncValue = false;
template <typename T>
inline constexpr bool isAsyncValue<AsyncValue<T>> = true;

// Change test of providers whose listeners only care for the carried value: a state without a
// value (loading, or failed without one) equals another such state.
template <typename T>
bool carriedValueDiffers(const AsyncValue<T>& a, const AsyncValue<T>& b) {
  return !qv::valueEqual(a.value, b.value);
}

// For a computation that waits for asynchronous inputs: the failure of the first failed input,
// else loading while any input has no data yet; none once every input holds data.
template <typename R, typename... I>
std::optional<AsyncValue<R>> notReady(const AsyncValue<I>&... inputs) {
  std::optional<AsyncValue<R>> result;
  const auto check = [&result](const auto& input) {
    if (input.hasError() && !(result && result->hasError()))
      result = AsyncValue<R>::failure(input.error);
    else if (input.isLoading() && !result)
      result = AsyncValue<R>::loading();
  };
  (check(inputs), ...);
  return result;
}
