#include "platform/web_engine_sandbox.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

bool startWebEngineWithoutSandboxAsRoot() {
  constexpr const char* kSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
  if (::geteuid() != 0 || qEnvironmentVariableIsSet(kSwitch)) return false;
  qputenv(kSwitch, QByteArrayLiteral("1"));
  return true;
}
