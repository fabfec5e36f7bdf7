#pragma once

#include <QCoroTask>
#include <QList>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include "core/apply_request.h"

// The end of one run, awaited by the requests folded into it.
class ApplyRunDone {
 public:
  ApplyRunDone() = default;
  ApplyRunDone(const ApplyRunDone&) = delete;
  ApplyRunDone& operator=(const ApplyRunDone&) = delete;

  // Awaited by value; it refers back to this object.
  struct Awaiter {
    ApplyRunDone* done;
    bool await_ready() const noexcept { return done->finished_; }
    void await_suspend(std::coroutine_handle<> waiter) { done->waiters_.append(waiter); }
    void await_resume() const noexcept {}
  };

  Awaiter wait() { return Awaiter{this}; }

  // Resumes every waiter.
  void finish();

 private:
  bool finished_ = false;
  QList<std::coroutine_handle<>> waiters_;
};

// Runs one apply at a time. Requests that arrive during a run fold into a single re-run, which
// reads the newest state: force if any asked for it, silent only if all did, every callback.
class ApplySerializer {
 public:
  using Body = std::function<QCoro::Task<>(ApplyRequest)>;

  explicit ApplySerializer(Body body);

  // Ends when the run that served the request has ended.
  QCoro::Task<> apply(ApplyRequest request);

  bool isRunning() const { return running_; }

 private:
  Body body_;
  bool running_ = false;
  std::optional<ApplyRequest> pending_;
  std::shared_ptr<ApplyRunDone> pendingDone_;
};
