#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFuture>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include "record_printing.h"

class QPoint;
class QWidget;

using namespace std::chrono_literals;

// Runs the event loop until the condition holds or the time is up; returns the condition.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);

// Runs the event loop for the given time.
void spinFor(std::chrono::milliseconds duration);

// Turns the mouse wheel by notches (positive: away from the user, scrolling up) at the point of
// the widget, delivered as the window system would: to whatever lies there in the window, and
// passed on to its parents while none takes it.
void turnWheel(QWidget& widget, const QPoint& at, int notches);

namespace test_support_detail {

// QCoro::waitFor never returns when the task throws, so the failure is caught and passed out.
template <typename T>
QCoro::Task<std::optional<T>> catching(QCoro::Task<T> task, std::exception_ptr* error) {
  try {
    co_return co_await std::move(task);
  } catch (...) {
    *error = std::current_exception();
  }
  co_return std::nullopt;
}

inline QCoro::Task<bool> catchingVoid(QCoro::Task<> task, std::exception_ptr* error) {
  try {
    co_await std::move(task);
  } catch (...) {
    *error = std::current_exception();
  }
  co_return true;
}

template <typename T>
QCoro::Task<T> awaiting(QFuture<T> future) {
  if constexpr (std::is_void_v<T>)
    co_await future;
  else
    co_return co_await future;
}

}  // namespace test_support_detail

// Runs a coroutine to its end on the event loop and returns its value or throws its failure.
template <typename T>
T await(QCoro::Task<T>&& task) {
  std::exception_ptr error;
  if constexpr (std::is_void_v<T>) {
    QCoro::waitFor(test_support_detail::catchingVoid(std::move(task), &error));
    if (error) std::rethrow_exception(error);
  } else {
    std::optional<T> value =
        QCoro::waitFor(test_support_detail::catching<T>(std::move(task), &error));
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
}

// Runs the event loop until the future has finished; returns its result or throws its failure.
template <typename T>
T await(QFuture<T> future) {
  return await(test_support_detail::awaiting(std::move(future)));
}

// The what() text of the Error that run throws; empty when it throws none. Other failures pass.
template <typename Error = std::exception, typename Run>
QString failureText(Run&& run) {
  try {
    run();
  } catch (const Error& error) {
    return QString::fromUtf8(error.what());
  }
  return QString();
}

// Path of a file under tests/data.
QString testDataPath(const QString& name);

// Path of a file of the source tree.
QString sourcePath(const QString& name);
