#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/web_engine_sandbox.h"

namespace {

// Root is shown no web page unless the user turned the sandbox off; the check sets nothing.
TEST(WebEngineSandbox, RootIsShownNoWebPageUnlessTheUserTurnedTheSandboxOff) {
  constexpr const char* kSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
  const QByteArray before = qgetenv(kSwitch);
  const bool wasSet = qEnvironmentVariableIsSet(kSwitch);

  qunsetenv(kSwitch);
  EXPECT_EQ(webPagesRefusedToRoot(), ::geteuid() == 0);
  EXPECT_FALSE(qEnvironmentVariableIsSet(kSwitch));
  for (const QByteArray& value : {QByteArray("1"), QByteArray("0"), QByteArray()}) {
    qputenv(kSwitch, value);
    EXPECT_FALSE(webPagesRefusedToRoot()) << value.constData();
    EXPECT_EQ(qgetenv(kSwitch), value);
  }

  if (wasSet)
    qputenv(kSwitch, before);
  else
    qunsetenv(kSwitch);
}

}  // namespace
