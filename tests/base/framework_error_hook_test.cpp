/*
 * Checks that a living FrameworkErrorHook sends Qt's warnings and critical messages to the app
 * log, while debug messages go on, masked, to the handler installed before it. That handler is
 * played by printing, so it has to be installed before the hook is created.
 */
#include "base/framework_error_hook.h"

#include <gtest/gtest.h>

#include <QList>
#include <QLoggingCategory>
#include <QStringList>

#include "base/app_logger.h"

namespace {

// Static because a Qt message handler is a plain function and cannot capture a local list.
QStringList& printed() {
  static QStringList lines;
  return lines;
}

// Stands for Qt's own output, the handler before the hook.
void printing(QtMsgType, const QMessageLogContext&, const QString& message) {
  printed().append(message);
}

Q_LOGGING_CATEGORY(sampleCategory, "qt.sample")

TEST(FrameworkErrorHook, WarningsReachTheAppLogMaskedAndOtherMessagesStayWithQt) {
  printed().clear();
  const QtMessageHandler before = qInstallMessageHandler(printing);
  QList<Log> logged;
  AppLogger::instance().attach([&](const Log& entry) {
    logged.append(entry);
    // A report raised while one is logged must not loop.
    qWarning("while logging");
  });
  {
    FrameworkErrorHook hook;
    qCWarning(sampleCategory, "cannot reach https://panel.example.com/api at 203.0.113.45");
    qCritical("critical");
    qDebug("fetching https://panel.example.com/api");
  }
  qWarning("after the hook");
  AppLogger::instance().detach();
  // Restored before the checks, as a failing ASSERT returns at once and would leave printing
  // installed.
  qInstallMessageHandler(before);

  // The warnings raised inside the sink add no entries here and do not appear in printed either.
  ASSERT_EQ(logged.size(), 2);
  EXPECT_EQ(logged[0].logLevel, LogLevel::warning);
  EXPECT_EQ(
      logged[0].payload,
      QStringLiteral("[APP] exception: cannot reach **** at 203.***.***.*5 stack: qt/sample"));
  EXPECT_EQ(logged[1].payload, QStringLiteral("[APP] exception: critical stack: default"));
  EXPECT_EQ(printed(),
            (QStringList{QStringLiteral("fetching ****"), QStringLiteral("after the hook")}));
}

}  // namespace
