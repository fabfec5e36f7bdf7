/*
 * Translates the main window's Qt events into saving, tray updates and pausing or resuming of
 * rendering. Events arrive in eventFilter, installed on the widget and, from its first show, on
 * its native window as well. Close requests run as a coroutine, while size changes go through a
 * timer that fires once resizing has stopped.
 */
#include "shell/window_host.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "base/app_logger.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "shell/exit_sequence.h"
#include "shell/render_pause_controller.h"
#include "state/provider_container.h"

namespace {

// In these states the window's size is not one the user chose, so storeSize skips them.
constexpr Qt::WindowStates kSizedByTheSystem =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

WindowHost::WindowHost(QWidget& window, Services services, QObject* parent)
    : QObject(parent), window_(window), services_(std::move(services)) {
  resizeSettled_.setSingleShot(true);
  resizeSettled_.setInterval(kResizeSettled);
  connect(&resizeSettled_, &QTimer::timeout, this, &WindowHost::storeSize);
  window_.installEventFilter(this);
}

WindowHost::~WindowHost() {
  window_.removeEventFilter(this);
  // The pointer is null when the native window has already been destroyed.
  if (watchedHandle_) watchedHandle_->removeEventFilter(this);
}

void WindowHost::showMainWindow() {
  services_.renderPause.ensureRendering();
  // Clearing just this bit keeps the others, so a window minimised from maximised comes back
  // maximised.
  if (window_.isMinimized()) window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
  window_.show();
  window_.raise();
  window_.activateWindow();
}

void WindowHost::hideMainWindow() {
  services_.renderPause.schedulePauseRendering();
  window_.hide();
}

QCoro::Task<> WindowHost::handleWindowClose() {
  ProviderContainer& container = services_.container;
  if (container.read(backBlockProvider)) co_return;
  if (!container.read(appSettingProvider).minimizeOnExit) {
    co_await services_.exitSequence.handleExit();
    co_return;
  }
  // The host can be destroyed while the save is suspended; after that no member may be touched.
  // The save's result is not looked at, so the window goes away even when nothing was stored.
  QPointer<WindowHost> self(this);
  if (services_.saveConfig) co_await services_.saveConfig();
  if (!self) co_return;
  // A hidden window with no tray icon would leave nothing to bring it back with.
  if (services_.trayAvailable && services_.trayAvailable())
    hideMainWindow();
  else
    window_.showMinimized();
  afterNextFrame([this] {
    if (!services_.exitSequence.isExiting() && services_.updateTray) services_.updateTray();
  });
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
  // Events of the native window are just observed; returning false lets them go on to Qt.
  if (watched == watchedHandle_) {
    if (event->type() == QEvent::MouseMove) resumeOnHover();
    return false;
  }
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::Close: {
      // Ignoring the event keeps the window open, and returning true keeps the widget from
      // handling it. The window closes or hides later, as the coroutine decides. Dropping the task
      // at return does not stop it: QCoro lets a suspended coroutine run on to its end.
      event->ignore();
      auto close = handleWindowClose();
      return true;
    }
    case QEvent::WindowActivate:
      appLog(QStringLiteral("focus"));
      services_.renderPause.resumeRenderingNow();
      break;
    case QEvent::WindowStateChange:
      handleStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState());
      break;
    case QEvent::Resize:
      // Each resize restarts the timer: with resizes at 0, 100 and 250 ms the size is stored once,
      // at about 550 ms.
      if (window_.isVisible()) resizeSettled_.start();
      break;
    case QEvent::Show:
      // Pointer movement reaches the window's surface whether or not a widget tracks it.
      if (QWindow* handle = window_.windowHandle(); handle && handle != watchedHandle_) {
        handle->installEventFilter(this);
        watchedHandle_ = handle;
      }
      break;
    default:
      break;
  }
  return false;
}

void WindowHost::handleStateChange(Qt::WindowStates previous) {
  // Comparing old and new state leaves out changes that do not involve minimising, such as
  // maximised to full screen.
  const bool wasMinimized = previous.testFlag(Qt::WindowMinimized);
  const bool minimized = window_.windowState().testFlag(Qt::WindowMinimized);
  if (minimized && !wasMinimized) {
    handleMinimize();
  } else if (!minimized && wasMinimized) {
    appLog(QStringLiteral("restore"));
    services_.renderPause.resumeRenderingNow();
  }
}

void WindowHost::handleMinimize() {
  if (services_.savePreferences) services_.savePreferences();
  appLog(QStringLiteral("minimize"));
  services_.renderPause.schedulePauseRendering();
  afterNextFrame([this] {
    if (!services_.exitSequence.isExiting() && services_.updateTray) services_.updateTray();
  });
}

void WindowHost::storeSize() {
  // Checked when the timer fires, since the window may have been hidden or maximised after the
  // resize that started it.
  if (!window_.isVisible() || (window_.windowState() & kSizedByTheSystem)) return;
  // Only the size is kept; the stored position stays as it was.
  WindowProps props = services_.container.read(windowSettingProvider);
  props.width = window_.width();
  props.height = window_.height();
  services_.container.notifier(windowSettingProvider).setState(props);
}

void WindowHost::resumeOnHover() {
  // The first movement passes because the timer is not yet valid. With movements at 0, 50 and 210
  // ms, those at 0 and 210 resume rendering and the one at 50 is skipped.
  if (sinceHoverResume_.isValid() && sinceHoverResume_.elapsed() < kHoverResumeInterval.count())
    return;
  sinceHoverResume_.start();
  services_.renderPause.resumeRenderingNow();
}

void WindowHost::afterNextFrame(std::function<void()> step) {
  // The step runs once control is back in the event loop. With this object as context it is
  // dropped if the host is destroyed first, so steps may capture `this`.
  QTimer::singleShot(0, this, std::move(step));
}
