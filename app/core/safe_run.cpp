/*
 * Supplies safeRun's failure path: an exception becomes text, which is logged and then shown.
 */
#include "core/safe_run.h"

#include "core/text_error.h"
#include "base/app_logger.h"

namespace safe_run_detail {

QString errorText(const std::exception_ptr& error) {
  try {
    // Rethrowing recovers the exception's type.
    std::rethrow_exception(error);
  } catch (const TextError& failure) {
    return failure.text;
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

QCoro::Task<> reportFailure(AppShell& shell, const SafeRunOptions& options, QString text) {
  appLog(options.title + QStringLiteral(" ===> ") + text, LogLevel::warning);
  if (options.silence) {
    shell.showAppMessage(text);
    co_return;
  }
  // Awaited, so safeRun's after callback runs only once this task ends, whereas the message bar
  // branch returns directly.
  co_await shell.showTipDialog(text);
}

}  // namespace safe_run_detail
