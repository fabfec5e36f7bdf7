/*
 * Catches the quit event on its way to the application object and turns it into a termination
 * request to the window extension, and brings hidden windows back on reopening. The constructor
 * installs the filter on qApp, so the QApplication must exist before an AppDelegate is made.
 */
#include "app_delegate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/window_extension.h"

namespace {

// The application's own windows; popups, tool tips and other transient kinds are left out.
QList<QWidget*> applicationWindows() {
  QList<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Window || type == Qt::Dialog) windows.append(widget);
  }
  return windows;
}

}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {
  QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
  qApp->installEventFilter(this);
}

bool AppDelegate::applicationShouldTerminate() {
  if (WindowExtension* windowExtension = WindowExtension::sharedInstance())
    windowExtension->requestTermination();
  else
    QCoreApplication::exit(0);
  return false;
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
  if (hasVisibleWindows) return true;
  for (QWidget* window : applicationWindows()) {
    if (!window->isVisible()) window->setVisible(true);
    window->raise();
    window->activateWindow();
  }
  return true;
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit && !applicationShouldTerminate()) {
    // Returning true stops the event here; delivered to the application, it would end the event
    // loop before the exit sequence could run.
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
