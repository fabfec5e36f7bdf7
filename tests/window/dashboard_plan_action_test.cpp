#include <gtest/gtest.h>

#include <QDateTime>

#include "app_window_fixture.h"
#include "controls/message_queue.h"
#include "controls/overlay_host.h"
#include "model/runtime_providers.h"
#include "pages/store/plan_detail_page.h"
#include "shell/app_root.h"
#include "shell/home_page.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The dashboard's subscription card leads to the subscribed plan's detail page, with the traffic
// reset chosen first when the traffic is nearly used up.
class DashboardPlanAction : public AppWindowTest {
 protected:
  // The demo subscription with this much of its 100 GB used, and its plan with a reset price.
  void subscribeWithUsed(qint64 gigabytes) {
    const qint64 expiry = QDateTime::currentSecsSinceEpoch() + 30 * 86400;
    panel.script(Json::array(
        {{{"path", "/api/v1/user/getSubscribe"},
          {"json",
           {{"data",
             {{"plan_id", 1},
              {"expired_at", expiry},
              {"u", 0},
              {"d", gigabytes << 30},
              {"transfer_enable", qint64(100) << 30},
              {"reset_day", 12},
              {"subscribe_url", panel.url(QStringLiteral("/subscription.yaml")).toStdString()},
              {"plan", {{"id", 1}, {"name", "Demo monthly"}}}}}}}},
         {{"path", "/api/v1/user/plan/fetch"},
          {"query", "id=1"},
          {"json",
           {{"data",
             {{"id", 1},
              {"name", "Demo monthly"},
              {"transfer_enable", 100},
              {"month_price", 1000},
              {"reset_price", 300},
              {"renew", 1}}}}}}}));
  }
};

TEST_F(DashboardPlanAction, NearlyUsedUpOpensThePlanWithTheResetChosen) {
  subscribeWithUsed(85);
  openHome();
  ASSERT_TRUE(click(QStringLiteral("planAction")));
  auto* detail = waitForRoute<PlanDetailPage>(nullptr);
  ASSERT_NE(detail, nullptr) << "no plan detail page";
  EXPECT_EQ(home().shownPage(), PageLabel::dashboard);
  ASSERT_TRUE(waitUntil([&] { return detail->purchase().selected().has_value(); }));
  EXPECT_EQ(detail->purchase().selected()->type, QStringLiteral("reset_price"));
}

TEST_F(DashboardPlanAction, ARenewalStartsAtTheFirstPeriod) {
  subscribeWithUsed(10);
  openHome();
  ASSERT_TRUE(click(QStringLiteral("planAction")));
  auto* detail = waitForRoute<PlanDetailPage>(nullptr);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(waitUntil([&] { return detail->purchase().selected().has_value(); }));
  EXPECT_EQ(detail->purchase().selected()->type, QStringLiteral("month_price"));
}

// A plan the panel no longer has: the plans page and its bar at the foot of the page area.
TEST_F(DashboardPlanAction, APlanThatIsGoneLeadsToThePlans) {
  subscribeWithUsed(10);
  openHome();
  panel.script(Json::array({{{"path", "/api/v1/user/plan/fetch"},
                             {"query", "id=1"},
                             {"json", {{"message", "订阅计划不存在"}}}}}));
  ASSERT_TRUE(click(QStringLiteral("planAction")));
  ASSERT_TRUE(waitUntil([&] { return home().shownPage() == PageLabel::plans; }));
  const MessageQueue& bars = root().overlay().pageMessages();
  ASSERT_TRUE(waitUntil([&] { return bars.shown() != nullptr; }));
  EXPECT_EQ(bars.shown()->text,
            QStringLiteral("Subscription plan does not exist, redirected to plans page"));
  EXPECT_EQ(bars.shown()->duration, 4s);
}

}  // namespace
