#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/settle_signal.h"

template <typename T>
struct RaceOutcome {
  std::optional<T> winner;
  QList<T> losers;  // results that did not win, in the order they arrived
};

namespace task_race {

template <typename T>
struct State {
  SettleSignal signal;
  std::optional<T> winner;
  QList<T> losers;
  size_t pending = 0;
  std::function<bool(const T&)> wins;
};

template <typename T>
QCoro::Task<> entry(QCoro::Task<std::optional<T>> task, std::shared_ptr<State<T>> state) {
  std::optional<T> value;
  try {
    value = co_await std::move(task);
  } catch (const std::exception&) {
    value.reset();
  }
  --state->pending;
  if (state->signal.isSettled()) co_return;
  if (value) {
    if (state->wins(*value)) {
      state->winner = std::move(value);
      state->signal.settle();
      co_return;
    }
    state->losers.append(std::move(*value));
  }
  if (state->pending == 0) state->signal.settle();
}

}  // namespace task_race

// Runs the tasks at once. The first result that `wins` accepts decides at once and later ones
// are ignored; a task that yields none or fails only counts as done.
template <typename T>
QCoro::Task<RaceOutcome<T>> raceFor(std::vector<QCoro::Task<std::optional<T>>> tasks,
                                    std::function<bool(const T&)> wins) {
  auto state = std::make_shared<task_race::State<T>>();
  state->pending = tasks.size();
  state->wins = std::move(wins);
  for (auto& task : tasks) task_race::entry(std::move(task), state);
  if (!tasks.empty()) co_await state->signal.wait();
  // Named, not an aggregate in the co_return: g++ 12 miscompiles the latter.
  RaceOutcome<T> outcome;
  outcome.winner = state->winner;
  outcome.losers = state->losers;
  co_return outcome;
}

// The first result of any task; none when every task yields none or fails.
template <typename T>
QCoro::Task<std::optional<T>> firstResult(std::vector<QCoro::Task<std::optional<T>>> tasks) {
  std::function<bool(const T&)> any = [](const T&) { return true; };
  auto outcome = co_await raceFor<T>(std::move(tasks), std::move(any));
  co_return outcome.winner;
}

namespace task_race {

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

}  // namespace task_race

// Runs the tasks at once. The first success gives the result; the race fails with the latest
// failure once `failuresToEnd` of them have failed. The tasks left over run on, their outcome
// ignored.
template <typename T>
QCoro::Task<T> firstSuccess(std::vector<QCoro::Task<T>> tasks, int failuresToEnd) {
  const auto race = std::make_shared<task_race::Race<T>>();
  race->failuresLeft = failuresToEnd;
  for (QCoro::Task<T>& task : tasks) {
    QCoro::Task<> entry = task_race::enter(race, std::move(task));
    Q_UNUSED(entry);
  }
  co_await race->done.wait();
  if (!race->result) std::rethrow_exception(race->error);
  T value = std::move(*race->result);
  co_return value;
}

namespace task_race {

template <typename T>
QCoro::Task<T> failAfter(std::chrono::milliseconds limit, std::exception_ptr failure) {
  co_await QCoro::sleepFor(limit);
  std::rethrow_exception(failure);
}

}  // namespace task_race

// The task's outcome, or the failure `timeout` once `limit` has passed first; the task then runs
// on, its outcome ignored.
template <typename T>
QCoro::Task<T> withinTimeLimit(QCoro::Task<T> task, std::chrono::milliseconds limit,
                               std::exception_ptr timeout) {
  std::vector<QCoro::Task<T>> tasks;
  tasks.push_back(std::move(task));
  tasks.push_back(task_race::failAfter<T>(limit, std::move(timeout)));
  co_return co_await firstSuccess(std::move(tasks), 1);
}
