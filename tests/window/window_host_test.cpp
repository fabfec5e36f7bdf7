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
#include <cstdlib>
#include <cstring>
#include <functional>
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
  // Whether a tray shows the icon, when the test follows a tray of its own.
  std::function<bool()> trayShown;
  QStringList lines;
  QWidget window;
  QLabel* label = new QLabel(QStringLiteral("before"));
  WindowHost host{window,
                  WindowHost::Services{container, renderPause, exitSequence,
                                       [this]() -> QCoro::Task<bool> {
                                         ++saves;
                                         co_return true;
                                       },
                                       [this] { ++debouncedSaves; }, [this] { ++trayUpdates; },
                                       [this] { return trayShown ? trayShown() : tray; }}};
};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(reply);
  return atom;
}

// The desktop's tray coming up, as a tray does on X: it takes the tray selection of the screen,
// tells the clients so with a MANAGER message on the root window, and is asked by the icons
// that then dock in it.
class SystemTrayOnX {
 public:
  SystemTrayOnX() : connection_(xcb_connect(nullptr, nullptr)) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_atom_t selection = internAtom(connection_, "_NET_SYSTEM_TRAY_S0");
    opcode_ = internAtom(connection_, "_NET_SYSTEM_TRAY_OPCODE");
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_set_selection_owner(connection_, window_, selection, XCB_CURRENT_TIME);
    xcb_client_message_event_t manager{};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = screen->root;
    manager.type = internAtom(connection_, "MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = window_;
    xcb_send_event(connection_, false, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&manager));
    xcb_flush(connection_);
  }
  ~SystemTrayOnX() { xcb_disconnect(connection_); }

  // The icon windows that asked to dock so far.
  const QList<xcb_window_t>& dockRequests() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
      constexpr uint32_t requestDock = 0;
      if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == opcode_ &&
          message->data.data32[1] == requestDock)
        docked_.append(message->data.data32[2]);
      free(event);
    }
    return docked_;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
  xcb_atom_t opcode_ = XCB_ATOM_NONE;
  QList<xcb_window_t> docked_;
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

// The desktop's tray comes up after the app (a launch at login): the icon docks in it once it is
// there. Until then a close with "Minimize on exit" minimises the window, and hides it only
// while the icon is there to bring it back.
TEST(WindowHost, ATrayThatComesUpLaterGetsTheIconAndOnlyThenACloseHides) {
  Desk desk;
  desk.setSettings(true, false);
  Tray tray(TrayActions{}, desk.renderPause);
  desk.trayShown = [&] { return tray.isIconShown(); };
  tray.updateTray(TrayState{}, Traffic{});
  EXPECT_FALSE(tray.isIconShown());
  EXPECT_FALSE(desk.window.close());
  EXPECT_TRUE(waitUntil([&] { return desk.window.isMinimized(); }));
  EXPECT_TRUE(desk.window.isVisible());
  desk.host.showMainWindow();

  SystemTrayOnX desktopTray;
  EXPECT_TRUE(waitUntil([&] { return !desktopTray.dockRequests().isEmpty(); }, 5s));
  EXPECT_TRUE(tray.isIconShown());
  ASSERT_TRUE(waitUntil([&] { return desk.window.isVisible() && !desk.window.isMinimized(); }));
  EXPECT_FALSE(desk.window.close());
  EXPECT_TRUE(waitUntil([&] { return !desk.window.isVisible(); }));
  EXPECT_FALSE(desk.window.isMinimized());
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
