#include "shell/widget_frame_dispatcher.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void WidgetFrameDispatcher::stopFrames() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    window->setUpdatesEnabled(false);
    for (QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>()) {
      if (animation->state() != QAbstractAnimation::Running) continue;
      animation->pause();
      pausedAnimations_.append(animation);
    }
  }
}

void WidgetFrameDispatcher::restoreFrames() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->setUpdatesEnabled(true);
  for (const QPointer<QAbstractAnimation>& animation : std::exchange(pausedAnimations_, {}))
    if (animation && animation->state() == QAbstractAnimation::Paused) animation->resume();
}

void WidgetFrameDispatcher::requestFrame() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->update();
}

bool WidgetFrameDispatcher::hasWindowInSight() const {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    if ((type != Qt::Window && type != Qt::Dialog) || !window->isVisible()) continue;
    // Minimised, a window is out of sight once the window system took it off the screen;
    // where no window manager does, it stays on screen and must keep painting.
    const QWindow* handle = window->windowHandle();
    if (!window->isMinimized() || (handle && handle->isExposed())) return true;
  }
  return false;
}
