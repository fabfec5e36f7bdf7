#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>

#include "app_delegate.h"
#include "engine_view_controller.h"
#include "main_app_window.h"
#include "platform/window_extension.h"
#include "test_support.h"

namespace {

TEST(MainAppWindow, HoldsTheEngineViewWithItsDefaultFrameAndServices) {
  MainAppWindow window;
  EXPECT_EQ(window.windowTitle(), "Quorvane");
  EXPECT_EQ(window.size(), QSize(750, 600));

  auto* view = dynamic_cast<EngineViewController*>(window.centralWidget());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->pluginRegistry().pluginKeys().size(), 17);
  EXPECT_NE(WindowExtension::sharedInstance(), nullptr);

  const QList<QAction*> actions = window.actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions.first()->shortcut(), QKeySequence(QKeySequence::Quit));

  // The app's main runs from the event loop, inside the view.
  EXPECT_TRUE(view->children().isEmpty());
  EXPECT_TRUE(waitUntil([&] { return !view->children().isEmpty(); }));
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
