#include "base/framework_error_hook.h"

#include <QString>

#include "base/app_logger.h"
#include "base/log_masking.h"

namespace {

// Qt's handler before ours: it prints what the app log does not take.
QtMessageHandler& previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

QString masked(const QString& text) { return maskLogText(maskUrls(text)); }

void logFrameworkMessage(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  // Qt itself sends a report raised inside this handler to its default output.
  const QtMessageHandler previous = previousHandler();
  if (type == QtDebugMsg || type == QtInfoMsg) {
    if (previous) previous(type, context, masked(message));
    return;
  }
  // Dotted, a category ("qt.network.ssl") would read as a host name and be masked.
  const QString where =
      context.category ? QString::fromLatin1(context.category).replace(u'.', u'/') : QString();
  appLog(QStringLiteral("exception: ") + message + QStringLiteral(" stack: ") + where,
         LogLevel::warning);
  if (type == QtFatalMsg && previous) previous(type, context, masked(message));
}

}  // namespace

FrameworkErrorHook::FrameworkErrorHook() : previous_(qInstallMessageHandler(logFrameworkMessage)) {
  previousHandler() = previous_;
}

FrameworkErrorHook::~FrameworkErrorHook() {
  qInstallMessageHandler(previous_);
  previousHandler() = nullptr;
}
