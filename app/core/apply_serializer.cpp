/*
 * The first caller of apply becomes the runner and loops until no request is pending. Callers that
 * come meanwhile leave their request in pending_ and wait on a shared ApplyRunDone. The state has
 * no lock, so calls must come from one thread.
 */
#include "core/apply_serializer.h"

#include <exception>
#include <utility>

namespace {

ApplyRequest folded(ApplyRequest earlier, ApplyRequest later) {
  ApplyRequest result;
  // A forced silent request and a plain one fold to force = true, silence = false.
  result.force = earlier.force || later.force;
  result.silence = earlier.silence && later.silence;
  result.onSetupDone = [first = std::move(earlier.onSetupDone),
                        second = std::move(later.onSetupDone)] {
    if (first) first();
    if (second) second();
  };
  return result;
}

}  // namespace

void ApplyRunDone::finish() {
  finished_ = true;
  for (const std::coroutine_handle<> waiter : std::exchange(waiters_, {})) waiter.resume();
}

ApplySerializer::ApplySerializer(Body body) : body_(std::move(body)) {}

QCoro::Task<> ApplySerializer::apply(ApplyRequest request) {
  if (running_) {
    if (pending_)
      pending_ = folded(std::move(*pending_), std::move(request));
    else
      pending_ = std::move(request);
    if (!pendingDone_) pendingDone_ = std::make_shared<ApplyRunDone>();
    // This reference keeps the object alive while waiting, since the runner empties pendingDone_.
    const std::shared_ptr<ApplyRunDone> done = pendingDone_;
    ApplyRunDone::Awaiter end = done->wait();
    co_await end;
    co_return;
  }
  running_ = true;
  ApplyRequest current = std::move(request);
  std::shared_ptr<ApplyRunDone> done;
  std::exception_ptr ownFailure;
  for (;;) {
    try {
      // Started outside the co_await: a by-value argument there could be destroyed twice.
      QCoro::Task<> run = body_(current);
      co_await std::move(run);
    } catch (...) {
      // Without done this is the caller's own run; a re-run's failure is not rethrown.
      if (!done) ownFailure = std::current_exception();
    }
    // Resumes the waiters while running_ is still true: a request they make at once lands in
    // pending_, which the next line checks.
    if (done) done->finish();
    if (!pending_) break;
    current = std::move(*pending_);
    pending_.reset();
    done = std::exchange(pendingDone_, nullptr);
  }
  running_ = false;
  if (ownFailure) std::rethrow_exception(ownFailure);
}
