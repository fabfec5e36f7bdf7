#pragma once

#include <QCoroTask>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "panel/private/settle_signal.h"

namespace first_success_detail {

template <typename T>
struct Race {
  SettleSignal done;
  std::optional<T> result;
  std::exception_ptr error;
  int failuresLeft = 0;
};

template <typename T>
QCoro::Task<> enter(std::shared_ptr<Race<T>> race, QCoro::Task<T> task) {
  try {
    T value = co_await std::move(task);
    if (race->done.isSettled()) co_return;
    race->result = std::move(value);
    race->done.settle();
  } catch (...) {
    if (race->done.isSettled()) co_return;
    race->error = std::current_exception();
    if (--race->failuresLeft <= 0) race->done.settle();
  }
}

}  // namespace first_success_detail

// Runs the tasks at once. The first success gives the result; the race fails with the latest
// failure once `failuresToEnd` of them have failed. The tasks left over run on, their outcome
// ignored.
template <typename T>
QCoro::Task<T> firstSuccess(std::vector<QCoro::Task<T>> tasks, int failuresToEnd) {
  const auto race = std::make_shared<first_success_detail::Race<T>>();
  race->failuresLeft = failuresToEnd;
  for (QCoro::Task<T>& task : tasks) {
    QCoro::Task<> entry = first_success_detail::enter(race, std::move(task));
    Q_UNUSED(entry);
  }
  co_await race->done.wait();
  if (!race->result) std::rethrow_exception(race->error);
  T value = std::move(*race->result);
  co_return value;
}
