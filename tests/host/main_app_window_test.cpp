#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <memory>

#include "app_delegate.h"
#include "main_app_window.h"
#include "test_support.h"

namespace {

// Stands in for the App library's main: a child in the view it is given.
void testEntry(QWidget& view) { new QWidget(&view); }

TEST(MainAppWindow, RunsTheAppInItsViewWithItsDefaultFrame) {
  QWidget* given = nullptr;
  auto window = std::make_unique<MainAppWindow>([&](QWidget& view) {
    given = &view;
    testEntry(view);
  });
  EXPECT_EQ(window->windowTitle(), "Quorvane");
  EXPECT_EQ(window->size(), QSize(750, 600));
  ASSERT_NE(window->centralWidget(), nullptr);

  const QList<QAction*> actions = window->actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions.first()->shortcut(), QKeySequence(QKeySequence::Quit));

  // The app runs inside the view as soon as the window is made.
  EXPECT_EQ(given, window->centralWidget());
  EXPECT_FALSE(window->centralWidget()->children().isEmpty());
}

TEST(MainAppWindow, ClosingHidesTheWindowAndTheAppRuns) {
  AppDelegate delegate;
  MainAppWindow window(testEntry);
  window.show();
  ASSERT_TRUE(window.isVisible());
  bool quitting = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitting = true; });
  EXPECT_TRUE(window.close());
  spinFor(30ms);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(quitting);
}

}  // namespace
