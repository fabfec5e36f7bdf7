#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include "core/app_shell.h"

struct SafeRunOptions {
  std::function<void()> before;
  std::function<void()> after;
  bool silence = true;  // the error goes to the message bar, else to a dialog
  QString title;
};

namespace safe_run_detail {

QString errorText(const std::exception_ptr& error);
// Logs the failure and shows its text; a failure to show it propagates.
QCoro::Task<> reportFailure(AppShell& shell, const SafeRunOptions& options, QString text);

}  // namespace safe_run_detail

// Runs the task between before and after. A failure is logged at warning level and shown, and
// gives no result; the result of a task without value is whether it succeeded.
template <typename T>
auto safeRun(AppShell& shell, std::function<QCoro::Task<T>()> task, SafeRunOptions options = {})
    -> QCoro::Task<std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>> {
  using Result = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;
  if (options.before) options.before();
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task();
      if (options.after) options.after();
      co_return true;
    } else {
      Result result = co_await task();
      if (options.after) options.after();
      co_return result;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await safe_run_detail::reportFailure(shell, options, safe_run_detail::errorText(failure));
  } catch (...) {
    if (options.after) options.after();
    throw;
  }
  if (options.after) options.after();
  co_return Result{};
}
