#pragma once

#include <coroutine>
#include <vector>

// A one-shot event that coroutines can wait for, also after it happened. Waiters are resumed
// directly by settle(), outside any Qt signal emission.
class SettleSignal {
 public:
  bool isSettled() const { return settled_; }

  void settle() {
    if (settled_) return;
    settled_ = true;
    const std::vector<std::coroutine_handle<>> waiting = std::move(waiting_);
    for (const std::coroutine_handle<> handle : waiting) handle.resume();
  }

  auto wait() {
    struct Awaiter {
      SettleSignal& signal;
      bool await_ready() const noexcept { return signal.settled_; }
      void await_suspend(std::coroutine_handle<> handle) { signal.waiting_.push_back(handle); }
      void await_resume() const noexcept {}
    };
    return Awaiter{*this};
  }

 private:
  bool settled_ = false;
  std::vector<std::coroutine_handle<>> waiting_;
};
