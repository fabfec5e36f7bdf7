#include <gtest/gtest.h>

#include "app_window_fixture.h"
#include "shell/app_root.h"

namespace {

const QString kPlans = QStringLiteral("/api/v1/user/plan/fetch");

// The network gone through a whole fail-over (every request dropped, the configuration sources'
// too), then back: Retry reaches the panel at its first attempt, and the app needs no restart.
TEST_F(AppWindowTest, RetryReachesThePanelAtOnceOnceItIsBackAfterAFailedFailover) {
  openHome();
  const size_t configReads = panel.requestsTo(QStringLiteral("/config/remote.json")).size();
  panel.script(Json::array({{{"action", "drop"}}}));
  ASSERT_TRUE(click(QStringLiteral("nav_plans")));
  QWidget* retry = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (retry = shown(QStringLiteral("Retry"))) != nullptr; }, 30s));
  // The failure came after the fail-over looked for another host and found none.
  EXPECT_GT(panel.requestsTo(QStringLiteral("/config/remote.json")).size(), configReads);

  panel.script(Json::array());
  const size_t before = panel.requestsTo(kPlans).size();
  ASSERT_TRUE(click(retry));
  EXPECT_TRUE(waitUntil([&] { return shown(QStringLiteral("Retry")) == nullptr; }, 10s));
  EXPECT_EQ(panel.requestsTo(kPlans).size(), before + 1);
  EXPECT_EQ(root().routeName(), QStringLiteral("/home"));
}

}  // namespace
