/*
 * Checks what PanelApiClient returns, or which text it fails with, when a scripted FakePanel
 * answers with a given status and body. The fixture's check method drives the tables: for each row
 * it scripts one answer, runs the endpoint call and compares one string, so successes and failures
 * share a table. The lambdas therefore turn each result into a QString first. Endpoints weigh
 * status, message and data differently, so a row that holds for one endpoint need not hold for
 * another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fake_panel.h"
#include "panel/panel_api_client.h"
#include "panel_test_support.h"
#include "test_support.h"

namespace {

struct AnswerCase {
  int status;
  Json body;  // a string is sent as plain text; null sends no body
  QString expected;
};

class PanelEndpoints : public testing::Test {
 protected:
  // panel can be used here only because it is declared before client and is already built when the
  // client's options are computed from its URLs.
  PanelEndpoints() : client(optionsFor({}, panel)) {
    client.setApiBaseUrl(panel.apiBase());
    // Without a token the calls would stop before reaching the panel, so the scripted answers
    // would go unused.
    client.setAuthToken(QStringLiteral("t"));
  }

  // Runs the call once per case against the scripted answer and compares the result's text, or
  // the failure's text.
  void check(const char* path, const std::vector<AnswerCase>& cases,
             const std::function<QString()>& call) {
    for (const AnswerCase& c : cases) {
      // The trace lasts for one pass of the loop and tells which row failed, since all rows share
      // the same assertion.
      SCOPED_TRACE(jsonBytes(c.body).toStdString() + " status " + std::to_string(c.status));
      Json rule = {{"path", std::string("/api/v1") + path}, {"status", c.status}};
      if (c.body.is_string())
        rule["body"] = c.body;
      else if (c.body.is_null())
        rule["body"] = "";
      else
        rule["json"] = c.body;
      // The rule has to be in place before the call runs, because the call's request is answered
      // from it.
      panel.script(Json::array({rule}));
      QString outcome;
      const QString failure = failureOf([&] { outcome = call(); });
      // An empty failure text counts as success. A returned text and a failure with the same words
      // compare equal, so a row fixes the words and not the way they arrived.
      EXPECT_EQ(failure.isEmpty() ? outcome : failure, c.expected);
    }
  }

  FakePanel panel;
  PanelApiClient client;
};

// Comparing serialized text also fixes member order and spacing, so {"type":1,"data":...} would
// not match the same members in reverse order.
QString jsonText(const Json& json) { return QString::fromUtf8(jsonBytes(json)); }

}  // namespace

// Success returns the whole body, not just data. A non-blank message wins when data is null, while
// " " counts as no message. Status 401 replaces even a given message with the login text. For 422,
// the general sentence gives way to the first field error, but a message that already carries that
// error is kept with its suffix.
TEST_F(PanelEndpoints, EnvelopeE1OnOrders) {
  check("/user/order/fetch",
        {{200, {{"message", "boom"}, {"data", nullptr}}, "boom"},
         {200, {{"data", {1}}}, R"({"data":[1]})"},
         {200, {{"data", nullptr}}, "Failed to get order data, server returned abnormal data"},
         {500, {{"message", "server down"}}, "server down"},
         {500, Json::object(), "Failed to get order data: HTTP 500"},
         {401, {{"message", "denied"}}, "Login status has expired, please log in again"},
         {200, "oops", "Failed to get order data: the value is not an object"},
         // Nested too deeply to read; copying it as a parsed value once overflowed the stack.
         {200, std::string(100'000, '[') + std::string(100'000, ']'),
          "Failed to get order data: the value is not an object"},
         {200, {{"message", " "}}, "Failed to get order data, server returned abnormal data"},
         {422,
          {{"message", "The given data was invalid."}, {"errors", {{"page", {"页码无效"}}}}},
          "页码无效"},
         {422,
          {{"message", "页码无效 (and 1 more error)"}, {"errors", {{"page", {"页码无效"}}}}},
          "页码无效 (and 1 more error)"}},
        [&] { return jsonText(await(client.fetchOrders())); });
}

// Success returns only the inner data map, without its envelope. An empty body with status 500
// gives the abnormal data text here, where the order list reports HTTP 500.
TEST_F(PanelEndpoints, EnvelopeE2OnOrderDetail) {
  check("/user/order/detail",
        {{500, {{"message", "gone"}, {"data", Json::object()}}, "gone"},
         {500, Json::object(), "Failed to get order detail, server returned abnormal data"},
         {200, {{"data", {{"trade_no", "T"}}}}, R"({"trade_no":"T"})"},
         {200, {{"data", 5}}, "Failed to get order detail: data is not a map"}},
        [&] { return jsonText(await(client.fetchOrderDetail(QStringLiteral("T")))); });
}

// A message is an error only when data is unusable: "hi" beside a data map still yields "3 P".
// With an empty message and data false, the call succeeds with default values, hence "0 Unknown
// plan". The fraction in 1.9 is accepted, but 1e19 exceeds the signed 64-bit maximum of about
// 9.22e18 and fails, naming the member.
TEST_F(PanelEndpoints, EnvelopeE3OnSubscription) {
  check("/user/getSubscribe",
        {{200, {{"message", "expired"}, {"data", false}}, "expired"},
         {200, {{"message", ""}, {"data", false}}, "0 Unknown plan"},
         {200,
          {{"message", "hi"}, {"data", {{"plan", {{"id", 3}, {"name", "P"}}}, {"u", 1.9}}}},
          "3 P"},
         {200, nullptr, "Failed to get subscription info, server returned abnormal data"},
         // Beyond 64 bits a number once read as whatever the machine made of it.
         {200, {{"data", {{"u", 1e19}}}}, "Failed to get subscription info: u is out of range"},
         {200,
          {{"data", {{"expired_at", 1e300}}}},
          "Failed to get subscription info: expired_at is out of range"}},
        [&] {
          const SubscribeInfo info = await(client.fetchSubscribe()).data;
          return QStringLiteral("%1 %2").arg(info.plan.id).arg(info.plan.name);
        });
}

// The rows go from the outside in: status, empty body, message, missing data, data of the wrong
// kind, then missing members. Both codes and stat must be present, but empty arrays are enough.
TEST_F(PanelEndpoints, EnvelopeE4OnInviteCodes) {
  check("/user/invite/fetch",
        {{404, Json::object(), "Failed to get invite code: HTTP 404"},
         {404, {{"message", "邀请功能已关闭"}}, "邀请功能已关闭"},
         {200, nullptr, "Failed to get invite code: response data is empty"},
         {200, {{"message", "no invites"}}, "no invites"},
         {200, {{"other", 1}}, "Failed to get invite code: data is empty"},
         {200, {{"data", {1}}}, "Failed to get invite code: data format error"},
         {200,
          {{"data", {{"codes", Json::array()}}}},
          "Failed to get invite code: missing required data fields"},
         {200,
          {{"data", {{"codes", Json::array()}, {"stat", Json::array()}}}},
          R"({"codes":[],"stat":[]})"}},
        [&] { return jsonText(await(client.fetchInviteCodes())); });
}

// Here data decides and the status does not: 400 with data true is still a success. The message is
// used only when data is false.
TEST_F(PanelEndpoints, EnvelopeE5OnChangePassword) {
  check("/user/changePassword",
        {{200, {{"data", true}}, "true"},
         {400, {{"data", true}}, "true"},
         {200, {{"message", "old password wrong"}, {"data", false}}, "old password wrong"},
         {200, {{"data", false}}, "Failed to change password"}},
        [&] {
          // QVariant turns a bool into "true" or "false", which lets boolean results share the
          // text comparison.
          return QVariant(await(client.changePassword(QStringLiteral("a"), QStringLiteral("b"))))
              .toString();
        });
}

// Only some server messages pass through: the one about a missing plan is shown as sent, while
// "other" is replaced by the data format text. An empty 204 reports its status number.
TEST_F(PanelEndpoints, PlanDetailChecks) {
  check(
      "/user/plan/fetch",
      {{200, {{"data", {{"id", 4}}}}, R"({"id":4})"},
       {200, {{"data", "x"}}, "Failed to parse plan detail data, please contact customer service"},
       {200, {{"message", "订阅计划不存在"}}, "订阅计划不存在"},
       {200, {{"message", "other"}}, "Failed to get plan detail: data format error"},
       {204, nullptr, "Failed to get plan detail: 204"}},
      [&] { return jsonText(await(client.fetchPlan(4))); });
}

// Each endpoint reads data by its own rule. Cancelling accepts "TRUE" in any case shown and the
// integer 1, but not the floating-point 1.0.
TEST_F(PanelEndpoints, TruthValuesOfData) {
  check("/user/order/cancel",
        {{200, {{"data", "TRUE"}}, "true"},
         {200, {{"data", 1}}, "true"},
         {200, {{"data", 1.0}}, "false"}},
        [&] { return QVariant(await(client.cancelOrder(QStringLiteral("T")))).toString(); });
  // Closing a ticket differs from cancelling: the string "0" counts as true, and the number 0 as
  // false.
  check("/user/ticket/close", {{200, {{"data", "0"}}, "true"}, {200, {{"data", 0}}, "false"}},
        [&] { return QVariant(await(client.closeTicket(7))).toString(); });
  // A numeric string is parsed, and text that is no number becomes 0 instead of a failure.
  check("/user/order/check", {{200, {{"data", "3"}}, "3"}, {200, {{"data", "three"}}, "0"}},
        [&] { return QString::number(await(client.checkOrderStatus(QStringLiteral("T")))); });
  // An answer without a type gets type 1, placed ahead of data.
  check("/user/order/checkout",
        {{200, {{"data", "https://pay.test"}}, R"({"type":1,"data":"https://pay.test"})"}},
        [&] { return jsonText(await(client.checkoutOrder(QStringLiteral("T"), 2))); });
}

TEST_F(PanelEndpoints, OwnChecksOfInviteCreationCheckInAndGiftCards) {
  // A 500 gives this call's own status text rather than the shared HTTP wording. The call's result
  // is not inspected, so "done" only shows that it did not throw.
  check("/user/invite/save",
        {{500, Json::object(), "服务器错误 (500)"},
         {200, nullptr, "Failed to create invite code: server returned empty data"},
         {200, {{"other", 1}}, "Failed to create invite code: invalid response data"},
         {200, {{"data", false}}, "Failed to create invite code"},
         {200, {{"data", true}}, "done"}},
        [&] {
          await(client.createInviteCode());
          return QStringLiteral("done");
        });
  check("/user/checkin",
        {{200, {{"message", "already checked in"}, {"data", false}}, "already checked in"},
         {200, {{"data", true}}, "签到成功"},
         {200, {{"data", false}}, "签到失败"},
         {200, "text", "签到失败"}},
        [&] { return await(client.dailyCheckIn()); });
  // Success is read from a status member inside the body, not from data or the HTTP status, which
  // is 200 in all three rows.
  check("/user/gift-card/redeem",
        {{200, {{"status", "success"}}, "true"},
         {200, {{"status", "fail"}, {"message", "used"}}, "used"},
         {200, {{"status", "fail"}}, "Failed to redeem gift card"}},
        [&] { return QVariant(await(client.redeemGiftCard(QStringLiteral("G")))).toString(); });
}

// Each call keeps its own wording for a missing token, and fetchStat gives an empty optional
// instead of failing. The empty request list at the end proves that none of them contacted the
// panel.
TEST_F(PanelEndpoints, WithoutTokenFailsAtOnceWithItsOwnText) {
  client.setAuthToken(std::nullopt);
  EXPECT_EQ(failureOf([&] { await(client.fetchUserInfo()); }),
            QStringLiteral("Not logged in, unable to get user info"));
  EXPECT_EQ(failureOf([&] {
              await(client.withdrawCommission(QStringLiteral("a"), QStringLiteral("b")));
            }),
            QStringLiteral("Failed to get API request, please check balance info!"));
  EXPECT_EQ(failureOf([&] { await(client.dailyCheckIn()); }), QStringLiteral("请先登录"));
  EXPECT_FALSE(await(client.fetchStat()).has_value());
  EXPECT_TRUE(panel.requests().empty());
}

// Two entries give no statistics at all rather than a partly filled result; with three, their
// order is kept.
TEST_F(PanelEndpoints, StatisticsNeedThreeEntries) {
  check("/user/getStat", {{200, {{"data", {1, 2}}}, "none"}, {200, {{"data", {2, 5, 0}}}, "2 5 0"}},
        [&] {
          const auto stat = await(client.fetchStat());
          if (!stat) return QStringLiteral("none");
          return QStringLiteral("%1 %2 %3").arg((*stat)[0]).arg((*stat)[1]).arg((*stat)[2]);
        });
}
