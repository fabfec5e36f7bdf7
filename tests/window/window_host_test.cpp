#include "shell/window_host.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "base/app_logger.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "shell/exit_sequence.h"
#include "shell/render_pause_controller.h"
#include "shell/tray.h"
#include "shell/widget_frame_dispatcher.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

constexpr std::chrono::milliseconds kPauseDelay = 200ms;

// A main window shown by an X server, with the window host over its own state, render pause
// and exit sequence (whose end is only counted), and the app lines it logs.
struct Desk {
  explicit Desk(bool trayAvailable = true) : tray(trayAvailable) {
    AppLogger::instance().attach([this](const Log& entry) { lines.append(entry.payload); });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    window.resize(500, 400);
    window.show();
    waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
  }
  ~Desk() { AppLogger::instance().detach(); }

  void setSettings(bool minimizeOnExit, bool backBlock) {
    AppSettingProps settings = container.read(appSettingProvider);
    settings.minimizeOnExit = minimizeOnExit;
    container.notifier(appSettingProvider).setState(settings);
    container.notifier(backBlockProvider).setState(backBlock);
  }

  // The window's pixels as the X server holds them.
  QImage onScreen() const { return window.screen()->grabWindow(window.winId()).toImage(); }

  ProviderContainer container;
  Subscription keepSettings = container.listen(appSettingProvider, [](const auto&, const auto&) {});
  int storedSizes = 0;
  Subscription keepWindow =
      container.listen(windowSettingProvider, [this](const auto&, const auto&) { ++storedSizes; });
  WidgetFrameDispatcher frames;
  KeyedThrottler throttler;
  RenderPauseController renderPause{frames, throttler, kPauseDelay};
  int exits = 0;
  ExitSequence exitSequence{ExitSteps{}, [this] { ++exits; }, [] {}};
  int saves = 0;
  int debouncedSaves = 0;
  int trayUpdates = 0;
  bool tray;
  QStringList lines;
  QWidget window;
  QLabel* label = new QLabel(QStringLiteral("before"));
  WindowHost host{window, WindowHost::Services{container, renderPause, exitSequence,
                                               [this]() -> QCoro::Task<bool> {
                                                 ++saves;
                                                 co_return true;
                                               },
                                               [this] { ++debouncedSaves; },
                                               [this] { ++trayUpdates; }, [this] { return tray; }}};
};

// What a window manager does to a minimised window: takes it off the screen.
void unmap(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_unmap_window(x11->connection(), xcb_window_t(window.winId()));
  xcb_flush(x11->connection());
}

bool logged(const Desk& desk, const QString& text) {
  return desk.lines.contains(QStringLiteral("[APP] ") + text);
}

TEST(WindowHost, ACloseRequestFollowsTheBackBlockAndMinimizeOnExit) {
  struct Case {
    const char* name;
    bool backBlock;
    bool minimizeOnExit;
    bool tray;
    bool visible;
    bool minimized;
    int exits;
    int saves;
  };
  const Case cases[] = {
      {"a page blocks going back", true, true, true, true, false, 0, 0},
      {"minimize on exit off", false, false, true, true, false, 1, 0},
      {"with a tray", false, true, true, false, false, 0, 1},
      {"without a tray", false, true, false, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk(c.tray);
    desk.setSettings(c.minimizeOnExit, c.backBlock);
    // The close a window manager sends.
    EXPECT_FALSE(desk.window.close());
    spinFor(300ms);
    EXPECT_EQ(desk.window.isVisible(), c.visible);
    EXPECT_EQ(desk.window.isMinimized(), c.minimized);
    EXPECT_EQ(desk.exits, c.exits);
    EXPECT_EQ(desk.saves, c.saves);
    // Once hidden or minimised, the tray's menu is rebuilt.
    EXPECT_EQ(desk.trayUpdates > 0, c.saves > 0);
  }
}

TEST(WindowHost, TheSizeIsStoredOnceTheResizeHasSettledKeepingThePosition) {
  Desk desk;
  WindowProps stored;
  stored.top = 40;
  stored.left = 60;
  desk.container.notifier(windowSettingProvider).setState(stored);
  desk.storedSizes = 0;

  desk.window.resize(800, 650);
  spinFor(50ms);
  desk.window.resize(900, 700);
  ASSERT_TRUE(waitUntil([&] { return desk.storedSizes > 0; }, 3s));
  spinFor(WindowHost::kResizeSettled * 2);
  EXPECT_EQ(desk.storedSizes, 1);
  const WindowProps props = desk.container.read(windowSettingProvider);
  EXPECT_EQ(props.width, 900);
  EXPECT_EQ(props.height, 700);
  EXPECT_EQ(props.top, 40);
  EXPECT_EQ(props.left, 60);
}

TEST(WindowHost, MinimiseRestoreFocusAndPointerDriveTheRenderPause) {
  Desk desk;
  desk.window.showMinimized();
  EXPECT_TRUE(logged(desk, QStringLiteral("minimize")));
  EXPECT_EQ(desk.debouncedSaves, 1);
  // This X server has no window manager to take it off the screen: it keeps painting.
  spinFor(kPauseDelay * 2);
  EXPECT_FALSE(desk.renderPause.isPaused());
  desk.window.showNormal();
  EXPECT_TRUE(logged(desk, QStringLiteral("restore")));

  // As a window manager does on minimise, the window is unmapped: the pause follows.
  desk.window.showMinimized();
  unmap(desk.window);
  ASSERT_TRUE(waitUntil([&] { return desk.renderPause.isPaused(); }, 3s));
  desk.window.showNormal();
  EXPECT_FALSE(desk.renderPause.isPaused());

  // Hidden, paused, then shown again and focused: the focus resumes.
  desk.host.hideMainWindow();
  ASSERT_TRUE(waitUntil([&] { return desk.renderPause.isPaused(); }, 3s));
  desk.window.show();
  desk.window.activateWindow();
  ASSERT_TRUE(waitUntil([&] { return desk.window.isActiveWindow(); }, 3s));
  EXPECT_TRUE(logged(desk, QStringLiteral("focus")));
  EXPECT_FALSE(desk.renderPause.isPaused());

  // Shown again by someone else while paused: the pointer moving over it resumes.
  desk.host.hideMainWindow();
  ASSERT_TRUE(waitUntil([&] { return desk.renderPause.isPaused(); }, 3s));
  desk.window.show();
  ASSERT_TRUE(waitUntil([&] { return desk.window.windowHandle()->isExposed(); }));
  EXPECT_TRUE(desk.renderPause.isPaused());
  QCursor::setPos(desk.window.mapToGlobal(QPoint(100, 100)));
  QCursor::setPos(desk.window.mapToGlobal(QPoint(120, 110)));
  EXPECT_TRUE(waitUntil([&] { return !desk.renderPause.isPaused(); }, 3s));
}

TEST(WindowHost, AfterATrayChoiceAVisibleWindowKeepsPainting) {
  Desk desk;
  Tray tray(TrayActions{}, desk.renderPause);
  tray.updateTray(TrayState{}, Traffic{});
  ASSERT_FALSE(tray.items().isEmpty());
  const QImage before = desk.onScreen();

  tray.chooseItem(tray.items().front().id);
  spinFor(kPauseDelay * 2);
  EXPECT_FALSE(desk.renderPause.isPaused());
  desk.label->setText(QStringLiteral("after the tray choice"));
  EXPECT_TRUE(waitUntil([&] { return desk.onScreen() != before; }, 3s));
}

TEST(WindowHost, ShowingRestoresAMinimisedOrHiddenWindowAndRendersAtOnce) {
  Desk desk;
  desk.window.showMinimized();
  unmap(desk.window);
  ASSERT_TRUE(waitUntil([&] { return desk.renderPause.isPaused(); }, 3s));
  desk.host.showMainWindow();
  EXPECT_FALSE(desk.renderPause.isPaused());
  EXPECT_TRUE(desk.window.isVisible());
  EXPECT_FALSE(desk.window.isMinimized());

  desk.host.hideMainWindow();
  EXPECT_FALSE(desk.window.isVisible());
  desk.host.showMainWindow();
  EXPECT_TRUE(waitUntil([&] { return desk.window.isActiveWindow(); }, 3s));
}

}  // namespace
