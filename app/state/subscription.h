/*
 * Wraps a cancel function so that it runs at most once: on reset, on destruction, or when another
 * subscription is moved over this one.
 */
#pragma once

#include <functional>
#include <utility>

// An RAII listening: the listener is removed when the subscription ends.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    // Without this test, moving a subscription onto itself would cancel it.
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    // Emptied before the call, so a cancel that leads back here finds nothing to run.
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  bool isActive() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};
