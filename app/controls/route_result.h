#pragma once

#include <QCoroTask>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/settle_signal.h"

// The value a route closes with, handed to whoever awaits it. The first outcome counts; the
// waiter resumes on a later turn of the event loop, never inside the signal that closed the route.
class RouteResult {
 public:
  RouteResult();

  bool isCompleted() const { return state_->completed; }
  void complete(std::optional<QVariant> value) const;
  QCoro::Task<std::optional<QVariant>> wait() const;

 private:
  struct State {
    SettleSignal signal;
    std::optional<QVariant> value;
    bool completed = false;
  };

  static QCoro::Task<std::optional<QVariant>> settled(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

// The route's result as T; none when it was dismissed or holds another type.
template <typename T>
QCoro::Task<std::optional<T>> resultAs(QCoro::Task<std::optional<QVariant>> task) {
  const std::optional<QVariant> value = co_await std::move(task);
  if (!value || !value->canConvert<T>()) co_return std::nullopt;
  T typed = value->value<T>();
  co_return typed;
}
