/*
 * Checks the screen shown when start-up fails: its texts, the copied report, and the exit status
 * once its window is closed.
 */
#include "shell/critical_error_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

TEST(CriticalErrorScreen, ShowsTheErrorAndCopiesTheDetails) {
  CriticalErrorScreen screen(QStringLiteral("database is locked"), QStringLiteral("#0 main"));
  screen.show();
  EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("criticalErrorTitle"))->text(),
            QStringLiteral("Init Failed"));
  EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("criticalErrorText"))->text(),
            QStringLiteral("database is locked"));
  auto* bar = screen.findChild<QLabel*>(QStringLiteral("copiedBar"));
  EXPECT_FALSE(bar->isVisible());
  QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("copyDetails")), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("=== ERROR ===\ndatabase is locked\n\n=== STACK TRACE ===\n#0 main"));
  // The bar was hidden before the click, so it is the copying that brings it up.
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(currentStackTrace().isEmpty());
}

TEST(CriticalErrorScreen, ClosingItsWindowEndsTheAppWithAFailureStatus) {
  QWidget window;
  // The window is the parent and deletes the screen, so no pointer is kept.
  new CriticalErrorScreen(QStringLiteral("database is locked"), QString(), &window);
  window.show();
  // The close is queued so that it happens once exec() is running; an exit requested earlier would
  // have no effect.
  QTimer::singleShot(0, &window, [&] { window.close(); });
  // If closing does not end the loop, 99 does so after 5 s and cannot be mistaken for the expected
  // 1.
  QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QCoreApplication::exec(), 1);
}

}  // namespace
