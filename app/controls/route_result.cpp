/*
 * Stores the first outcome of a route in state shared by the copies of the result, and wakes the
 * waiting coroutines through a signal.
 */
#include "controls/route_result.h"

#include <QCoreApplication>
#include <QTimer>

RouteResult::RouteResult() : state_(std::make_shared<State>()) {}

void RouteResult::complete(std::optional<QVariant> value) const {
  if (state_->completed) return;
  state_->completed = true;
  state_->value = std::move(value);
  // The lambda holds its own reference, so the state lives until the signal settles even when no
  // RouteResult is left.
  QTimer::singleShot(0, QCoreApplication::instance(), [state = state_] { state->signal.settle(); });
}

QCoro::Task<std::optional<QVariant>> RouteResult::wait() const { return settled(state_); }

QCoro::Task<std::optional<QVariant>> RouteResult::settled(std::shared_ptr<State> state) {
  co_await state->signal.wait();
  std::optional<QVariant> value = state->value;
  co_return value;
}
