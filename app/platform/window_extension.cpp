#include "platform/window_extension.h"

#include <QPointer>

namespace {

QPointer<WindowExtension>& registeredInstance() {
  static QPointer<WindowExtension> instance;
  return instance;
}

}  // namespace

WindowExtension::WindowExtension(BinaryMessenger& messenger, QObject& owner)
    : QObject(&owner), channel_(QString::fromLatin1(kChannel), messenger) {}

void WindowExtension::registerWith(PluginRegistrar& registrar) {
  registeredInstance() = new WindowExtension(registrar.messenger(), registrar.owner());
}

WindowExtension* WindowExtension::sharedInstance() { return registeredInstance(); }

void WindowExtension::requestTermination() {
  channel_.invokeMethod(QStringLiteral("shouldTerminate"));
}
