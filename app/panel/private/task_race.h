#pragma once

#include <QCoroTask>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "panel/private/settle_signal.h"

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
