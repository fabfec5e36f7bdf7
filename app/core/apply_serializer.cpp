#include "core/apply_serializer.h"

#include <exception>
#include <utility>

namespace {

ApplyRequest folded(ApplyRequest earlier, ApplyRequest later) {
  ApplyRequest result;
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
    const ApplyRequest incoming = request;
    pending_ = pending_ ? folded(*pending_, incoming) : incoming;
    if (!pendingDone_) pendingDone_ = std::make_shared<ApplyRunDone>();
    const std::shared_ptr<ApplyRunDone> done = pendingDone_;
    ApplyRunDone::Awaiter end = done->wait();
    co_await end;
    co_return;
  }
  running_ = true;
  std::optional<ApplyRequest> next = request;
  std::shared_ptr<ApplyRunDone> done;
  std::exception_ptr ownFailure;
  while (next) {
    try {
      const ApplyRequest current = std::move(*next);
      co_await body_(current);
    } catch (...) {
      if (!done) ownFailure = std::current_exception();
    }
    if (done) done->finish();
    next = std::exchange(pending_, std::nullopt);
    done = std::exchange(pendingDone_, nullptr);
  }
  running_ = false;
  if (ownFailure) std::rethrow_exception(ownFailure);
}
