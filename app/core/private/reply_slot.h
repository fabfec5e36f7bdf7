#pragma once

#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

#include "core/action_result.h"

// The promise of one request's reply: completed once, with the reply or with none, and awaited
// by one caller for at most a limit.
class ReplySlot {
 public:
  bool isOpen() const { return open_; }

  // Only the first call acts; it resumes the waiting caller, if any.
  void complete(std::optional<ActionResult> value);

  // co_await slot.wait(limit): the reply, or none when the slot was completed without one or
  // the limit passed first.
  auto wait(std::chrono::milliseconds limit) { return Awaiter{this, limit, nullptr}; }

 private:
  struct Awaiter {
    ReplySlot* slot;
    std::chrono::milliseconds limit;
    std::unique_ptr<QTimer> timer;

    bool await_ready() const noexcept { return !slot->open_; }
    void await_suspend(std::coroutine_handle<> waiter);
    std::optional<ActionResult> await_resume();
  };

  void resumeWaiter();

  bool open_ = true;
  std::optional<ActionResult> value_;
  std::coroutine_handle<> waiter_;
};
