/*
 * Keeps the newest instance in a static QPointer, which turns null by itself when that object is
 * destroyed.
 */
#include "platform/window_extension.h"

#include <QPointer>

namespace {

QPointer<WindowExtension>& registeredInstance() {
  static QPointer<WindowExtension> instance;
  return instance;
}

}  // namespace

WindowExtension::WindowExtension(QObject* parent) : QObject(parent) { registeredInstance() = this; }

WindowExtension* WindowExtension::sharedInstance() { return registeredInstance(); }
