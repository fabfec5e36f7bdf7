/*
 * Drives the panel client and the sign-in operations against a fake panel that words its refusals
 * in one of two forms, and checks the exact text that comes out. The parameterized tests run once
 * per form and expect the same texts from both, while the last test is fixed to the real form and
 * goes through its different status codes and bodies. A failure is turned into its text, and an
 * empty text means success, so the checks are string comparisons. Calls within a test share one
 * panel, so a registration, order or password change decides what later calls get.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fake_panel.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "panel_test_support.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

const QString kEmail = QStringLiteral("demo@quorvane.test");
const QString kPassword = QStringLiteral("demo-password");

// A signed-out client and its sign-in operations against the stand-in in one refusal form.
class Refusals {
 public:
  explicit Refusals(RefusalForm form)
      : panel(form),
        preferences(directory.filePath(QStringLiteral("p.json"))),
        client(optionsFor({}, panel)),
        session(client, secrets, preferences, container),
        signIn(session) {
    client.setApiBaseUrl(panel.apiBase());
  }

  // Runs the login to its end and gives the refusal's text. An empty result means the login
  // worked, which the tests also use to prove that a new password is in force.
  QString loginFailure(const QString& email, const QString& password) {
    return failureOf([&] { await(signIn.login(email, password)); });
  }

  // Construction follows this order, not the initializer list: the client's options need the
  // panel, the preferences need the directory, the session needs the four members before it, and
  // the sign-in needs the session.
  FakePanel panel;
  QTemporaryDir directory;
  MemorySecretStore secrets;
  PreferencesStore preferences;
  PanelApiClient client;
  ProviderContainer container;
  SessionStore session;
  SignIn signIn;
};

// Every test of this suite runs against both forms and sees the same texts.
class BothRefusalForms : public testing::TestWithParam<RefusalForm> {
 protected:
  // A new fixture is built for each test and form, so accounts and orders made in one test are not
  // there in the next.
  Refusals run{GetParam()};
};

}  // namespace

TEST_P(BothRefusalForms, SignInRegistrationAndResetShowThePanelsReasons) {
  EXPECT_EQ(run.loginFailure(kEmail, QStringLiteral("wrong-password")),
            QStringLiteral("邮箱或密码错误"));
  // The address has no @, yet the text is still the panel's.
  EXPECT_EQ(run.loginFailure(QStringLiteral("demo.quorvane.test"), kPassword),
            QStringLiteral("邮箱格式不正确"));
  // Neither refused login may leave a token behind in the client.
  EXPECT_FALSE(await(run.client.authToken()));

  const QString newcomer = QStringLiteral("new@quorvane.test");
  const auto registration = [&](const QString& email, const QString& password) {
    return failureOf(
        [&] { await(run.signIn.registerAccount(email, password, QString(), std::nullopt)); });
  };
  // Seven characters pass the client's own minimum of six, so this refusal can only come from the
  // panel.
  EXPECT_EQ(registration(newcomer, QStringLiteral("seven77")),
            QStringLiteral("密码必须大于 8 个字符"));
  EXPECT_EQ(registration(kEmail, QStringLiteral("long-enough")),
            QStringLiteral("邮箱已在系统中存在"));
  // The refused attempt with this address registered nothing, so it is still free. The resets
  // below need the account made here.
  EXPECT_EQ(registration(newcomer, QStringLiteral("long-enough")), QString());

  const auto reset = [&](const QString& password, const QString& code) {
    return failureOf([&] { await(run.signIn.resetPassword(newcomer, password, code)); });
  };
  EXPECT_EQ(reset(QStringLiteral("another-one"), QStringLiteral("000000")),
            QStringLiteral("邮箱验证码有误"));
  // The code is right this time, and six characters just pass the client's minimum, so the panel's
  // length rule answers.
  EXPECT_EQ(reset(QStringLiteral("short1"), QStringLiteral("123456")),
            QStringLiteral("密码必须大于 8 个字符"));
  EXPECT_EQ(reset(QStringLiteral("another-one"), QStringLiteral("123456")), QString());
  EXPECT_EQ(run.loginFailure(newcomer, QStringLiteral("another-one")), QString());
}

TEST_P(BothRefusalForms, ChangingThePasswordShowsThePanelsReasons) {
  await(run.signIn.login(kEmail, kPassword));
  const auto change = [&](const QString& old, const QString& next) {
    return failureOf([&] { await(run.signIn.changePassword(old, next)); });
  };
  EXPECT_EQ(change(QStringLiteral("not-the-password"), QStringLiteral("next-password")),
            QStringLiteral("旧密码有误"));
  EXPECT_EQ(change(kPassword, QStringLiteral("seven77")), QStringLiteral("密码必须大于 8 个字符"));
  EXPECT_EQ(change(kPassword, QStringLiteral("next-password")), QString());
  // Signing in again shows that the accepted change took effect on the panel.
  EXPECT_EQ(run.loginFailure(kEmail, QStringLiteral("next-password")), QString());
}

TEST_P(BothRefusalForms, PlansAndOrdersShowThePanelsReasons) {
  await(run.signIn.login(kEmail, kPassword));
  PanelApiClient& client = run.client;
  EXPECT_EQ(await(client.fetchPlans())["data"].size(), 2u);
  // A single plan comes back as the plan object itself, while the list above keeps its surrounding
  // data field.
  EXPECT_EQ(await(client.fetchPlan(1))["id"], 1);
  EXPECT_EQ(failureOf([&] { await(client.fetchPlan(9)); }), QStringLiteral("订阅计划不存在"));

  // Folds both outcomes into one string: the trade number of a saved order, or the refusal's text.
  const auto order = [&](const char* period, qint64 plan, std::optional<QString> coupon) {
    QString tradeNo;
    const QString failure = failureOf(
        [&] { tradeNo = await(client.saveOrder(QString::fromLatin1(period), plan, coupon)); });
    return failure.isEmpty() ? tradeNo : failure;
  };
  EXPECT_EQ(order("month_price", 9, std::nullopt), QStringLiteral("订阅计划不存在"));
  // Plan 2 is known to the panel but not sold for this period, which has its own text, unlike the
  // unknown plan 9.
  EXPECT_EQ(order("month_price", 2, std::nullopt), QStringLiteral("该订阅周期无法进行购买"));
  EXPECT_EQ(order("month_price", 1, QStringLiteral("FREE")), QStringLiteral("优惠券无效"));
  const QString tradeNo = order("month_price", 1, std::nullopt);
  EXPECT_EQ(tradeNo, QStringLiteral("Q0001"));

  // The three refused attempts left no order, so the list holds just the accepted one.
  EXPECT_EQ(await(client.fetchOrders())["data"].size(), 1u);
  EXPECT_EQ(await(client.fetchOrderDetail(tradeNo))["plan_id"], 1);
  EXPECT_EQ(failureOf([&] { await(client.fetchOrderDetail(QStringLiteral("Q9"))); }),
            QStringLiteral("订单不存在或已支付"));
  EXPECT_EQ(failureOf([&] { await(client.checkoutOrder(tradeNo, 7)); }),
            QStringLiteral("Failed to submit payment, server returned abnormal data"));
  // The order of these calls matters: the first cancel succeeds, and the second is refused because
  // the order is no longer pending.
  EXPECT_TRUE(await(client.cancelOrder(tradeNo)));
  EXPECT_EQ(failureOf([&] { await(client.cancelOrder(tradeNo)); }),
            QStringLiteral("只可以取消待支付订单"));
  EXPECT_EQ(failureOf([&] { await(client.cancelOrder(QStringLiteral("Q9"))); }),
            QStringLiteral("订单不存在"));
}

INSTANTIATE_TEST_SUITE_P(Forms, BothRefusalForms,
                         testing::Values(RefusalForm::described, RefusalForm::real),
                         [](const testing::TestParamInfo<RefusalForm>& info) {
                           // The result becomes part of the test's name, where only letters,
                           // digits and underscores are fit for use.
                           return info.param == RefusalForm::real ? "Real" : "Described";
                         });

// What a page shows for each kind of refusal that deployed panels send.
TEST(RealRefusals, EachKindGivesTheTextAPageShows) {
  Refusals run(RefusalForm::real);
  await(run.signIn.login(kEmail, kPassword));
  PanelApiClient& client = run.client;
  struct Case {
    const char* kind;
    // Held back until the loop runs it, so that a failure is reported under its own kind.
    std::function<void()> call;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"500 with a message, where a default check expected 200",
       [&] { await(client.fetchPlan(9)); }, QStringLiteral("订阅计划不存在")},
      {"500 with a message, on an answer of any status",
       [&] { await(client.changePassword(QStringLiteral("wrong-password"), kPassword)); },
       QStringLiteral("旧密码有误")},
      {"400 status fail", [&] { await(client.cancelOrder(QStringLiteral("Q9"))); },
       QStringLiteral("订单不存在")},
      {"422 with errors, the message only the framework's summary",
       [&] {
         await(client.registerAccount(QStringLiteral("new@quorvane.test"),
                                      QStringLiteral("1234567"), QString(), std::nullopt));
       },
       QStringLiteral("密码必须大于 8 个字符")},
      {"422 with errors, at sign-in",
       [&] { await(run.signIn.login(QStringLiteral("no-address"), kPassword)); },
       QStringLiteral("邮箱格式不正确")},
      {"404 of an absent route", [&] { await(client.redeemGiftCard(QStringLiteral("G"))); },
       QStringLiteral("Failed to redeem gift card: HTTP 404")},
      {"500 with an empty message", [&] { await(client.checkoutOrder(QStringLiteral("Q9"), 1)); },
       QStringLiteral("Failed to submit payment, server returned abnormal data")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(failureOf(c.call), c.shown);
  }

  // A refused token stays a lost login, also where failures pass on unchanged.
  client.setAuthToken(QStringLiteral("stale"));
  // The order list replaces the refusal with a fixed text, whereas for a single plan only its
  // recognition as an expired login is checked.
  EXPECT_EQ(failureOf([&] { await(client.fetchOrders()); }),
            QStringLiteral("Login status has expired, please log in again"));
  const QString planFailure = failureOf([&] { await(client.fetchPlan(1)); });
  EXPECT_TRUE(isAuthExpiredError(planFailure)) << planFailure.toStdString();
}
