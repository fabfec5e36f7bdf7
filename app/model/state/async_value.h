#pragma once

#include <QString>
#include <optional>

#include "startup/log/record.h"

// The value of an asynchronous provider: loading, data, or an error with the last value.
template <typename T>
struct AsyncValue {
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
  // The carried value, or the fallback while loading or after a failure without one.
  T valueOr(T fallback) const { return value ? *value : std::move(fallback); }

  friend bool operator==(const AsyncValue& a, const AsyncValue& b) {
    return a.status == b.status && qv::valueEqual(a.value, b.value) && a.error == b.error;
  }
};

// Change test of providers whose listeners only care for the carried value: a state without a
// value (loading, or failed without one) equals another such state.
template <typename T>
bool carriedValueDiffers(const AsyncValue<T>& a, const AsyncValue<T>& b) {
  return !qv::valueEqual(a.value, b.value);
}
