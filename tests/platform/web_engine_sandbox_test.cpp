#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/web_engine_sandbox.h"

namespace {

TEST(WebEngineSandbox, OnlyRootStartsItWithoutAndAUsersOwnSettingStands) {
  constexpr const char* kSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
  const QByteArray before = qgetenv(kSwitch);
  const bool wasSet = qEnvironmentVariableIsSet(kSwitch);

  qunsetenv(kSwitch);
  EXPECT_EQ(startWebEngineWithoutSandboxAsRoot(), ::geteuid() == 0);
  EXPECT_EQ(qEnvironmentVariableIsSet(kSwitch), ::geteuid() == 0);

  qputenv(kSwitch, QByteArrayLiteral("0"));
  EXPECT_FALSE(startWebEngineWithoutSandboxAsRoot());
  EXPECT_EQ(qgetenv(kSwitch), "0");

  if (wasSet)
    qputenv(kSwitch, before);
  else
    qunsetenv(kSwitch);
}

}  // namespace
