#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <memory>

#include "app_delegate.h"
#include "main_app_window.h"
#include "platform/window_extension.h"
#include "test_support.h"

namespace {

TEST(MainAppWindow, RunsTheAppInItsViewWithItsDefaultFrame) {
  auto window = std::make_unique<MainAppWindow>();
  EXPECT_EQ(window->windowTitle(), "Quorvane");
  EXPECT_EQ(window->size(), QSize(750, 600));
  ASSERT_NE(window->centralWidget(), nullptr);

  const QList<QAction*> actions = window->actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions.first()->shortcut(), QKeySequence(QKeySequence::Quit));

  // The app runs inside the view as soon as the window is made, and its window extension is the
  // one the delegate finds until the window goes.
  EXPECT_FALSE(window->centralWidget()->children().isEmpty());
  EXPECT_NE(WindowExtension::sharedInstance(), nullptr);
  window.reset();
  EXPECT_EQ(WindowExtension::sharedInstance(), nullptr);
}

TEST(MainAppWindow, ClosingHidesTheWindowAndTheAppRuns) {
  AppDelegate delegate;
  MainAppWindow window;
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
