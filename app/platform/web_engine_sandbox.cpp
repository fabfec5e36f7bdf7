/*
 * Tests the effective user, not the real one; the variable counts as set even when empty.
 */
#include "platform/web_engine_sandbox.h"

#include <unistd.h>

#include <QtGlobal>

bool webPagesRefusedToRoot() {
  return ::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
}
