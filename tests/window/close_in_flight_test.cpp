#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "base/app_logger.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "page_layout_fixture.h"
#include "pages/account/login_submit_button.h"
#include "pages/account/send_code_button.h"
#include "pages/proxy/node_sheet.h"
#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_group_tab_view.h"
#include "pages/support/invite_page.h"
#include "pages/support/ticket_detail_page.h"
#include "pages/support/tickets_page.h"
#include "panel/account_providers.h"
#include "panel/http_client.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

class CloseInFlight;

// How a page goes while its request is held: its own back (the Escape key), or a sign-out, which
// replaces the home route and everything open on it.
enum class Closing { back, signOut };

// A panel request that the closed page must not make once its held reply came: the path and a
// part of its query ("" for any).
struct Unasked {
  const char* path;
  const char* query = "";
};

// A page, sheet or dialog that starts a panel or core request.
struct InFlightRow {
  const char* name;
  // The stand-in panel's rules (one holds the request open), and the core methods whose replies
  // the stand-in core keeps until the test lets them go.
  Json panelRules;
  std::vector<std::string> heldCoreMethods;
  // Opens the page as a person does and starts the request; returns what closes.
  std::function<QWidget*(CloseInFlight&)> start;
  Closing closing;
  std::vector<Unasked> unasked = {};
  // Whether the reply has come and was handled; by default, once the panel client has no
  // exchange left.
  std::function<bool(CloseInFlight&)> settled = {};
  // Rows of the login route start signed out.
  bool signedIn = true;
};

void PrintTo(const InFlightRow& row, std::ostream* out) { *out << row.name; }

// The held replies, not the app's own limits, decide when the waits end.
CoreTiming patientCore() {
  CoreTiming timing;
  timing.delayTestTimeout = 120s;
  return timing;
}

// Every page, sheet and dialog that starts a panel or core request: opened as a person opens it,
// the request started and held open, the page closed (or the account signed out), the reply let
// through. Nothing may run on the closed page then: under the sanitizer build a coroutine that
// resumes into it is a use after free; in every build it must ask the panel for nothing more.
class CloseInFlight : public PageLayoutTest, public testing::WithParamInterface<InFlightRow> {
 public:
  CloseInFlight() : PageLayoutTest(patientCore(), 120s) {
    AppLogger::instance().attach([this](const Log& entry) { logged.append(entry.payload); });
  }
  ~CloseInFlight() override { AppLogger::instance().detach(); }

  // For the rows.
  using AppControllerTest::container;
  using FakeCoreTest::received;

  QString coreReleaseFile() const {
    return FakeCoreTest::home.filePath(QStringLiteral("core-released"));
  }

  // Waits until the stand-in panel holds a request.
  bool heldOnPanel() {
    return waitUntil([&] { return panel.heldCount() > 0; }, 15s);
  }
  // Runs the step and waits until the stand-in core received the method again (its reply is
  // held).
  bool heldOnCore(const std::string& method, const std::function<void()>& step) {
    const qsizetype before = received(method).size();
    step();
    return waitUntil([&] { return received(method).size() > before; }, 15s);
  }
  // The page opened by the step once the panel holds its request; null otherwise.
  QWidget* heldOpening(QWidget* page) { return page && heldOnPanel() ? page : nullptr; }

  // Taps the row of the first shown item view inside the scope, near its top left, as a person
  // picks a card of a list.
  bool clickRow(QWidget* scope, int row) {
    QAbstractItemView* view = nullptr;
    if (!waitUntil([&] {
          for (auto* candidate : scope->findChildren<QAbstractItemView*>())
            if (candidate->isVisible() && candidate->model() &&
                candidate->model()->rowCount() > row)
              view = candidate;
          return view != nullptr;
        }))
      return false;
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    return click(view->viewport(), cell.topLeft() + QPoint(24, 12));
  }

  // Types into the shown line or text edit of the named field (or the first one) inside the
  // scope.
  bool typeInto(QWidget* scope, const QString& name, const QString& text) {
    QWidget* field = name.isEmpty() ? scope : scope->findChild<QWidget*>(name);
    const auto isEdit = [](QWidget* widget) {
      return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
    };
    QWidget* edit = nullptr;
    if (!field || !waitUntil([&] {
          if (isEdit(field) && field->isVisible()) edit = field;
          for (QWidget* candidate : field->findChildren<QWidget*>())
            if (!edit && isEdit(candidate) && candidate->isVisible() && candidate->isEnabled())
              edit = candidate;
          return edit != nullptr;
        }))
      return false;
    edit->setFocus();
    QTest::keyClicks(edit, text);
    return true;
  }

  // Clicks the first shown widget of the type inside the scope.
  template <typename T>
  bool clickA(QWidget* scope) {
    T* found = nullptr;
    waitUntil([&] {
      for (T* candidate : scope->findChildren<T*>())
        if (candidate->isVisible() && candidate->isEnabled()) found = candidate;
      return found != nullptr;
    });
    return click(found);
  }

  // No panel request runs or waits in the app (a reply that came was handled).
  bool panelIsIdle() const {
    return panelClient->inFlightCount() == 0 && panelClient->waitingCount() == 0 &&
           panelClient->client().exchangesInFlight() == 0;
  }

  // Whether latency results are stored and none is still running.
  bool noDelayRunning() {
    bool any = false;
    for (const auto& byName : container.read(delayDataSourceProvider))
      for (const std::optional<int>& value : byName) {
        if (value == 0) return false;
        any = true;
      }
    return any;
  }

  // What the account page's sign-out does, from the event loop as a tap would.
  QCoro::Task<> signOut() {
    co_await signIn->signOut();
    root().replaceRoute(QStringLiteral("/login"));
  }

  // What a row that did not start shows and asked for, to tell where it stopped.
  std::string shownRouteName() const {
    const OverlayRoute* top = topRoute();
    const QWidget* content = top ? top->content() : nullptr;
    return content ? content->metaObject()->className() : std::string("no route");
  }
  std::string askedSince(size_t first) {
    const Json requests = panel.requests();
    std::string paths;
    for (size_t i = first; i < requests.size(); ++i)
      paths += requests[i]["path"].get<std::string>() + ' ';
    return paths;
  }

  bool loggedLine(const QString& part) const {
    return std::any_of(logged.begin(), logged.end(),
                       [&](const QString& line) { return line.contains(part); });
  }

  QStringList logged;
};

// A page of the account page's menu.
QWidget* fromAccountMenu(CloseInFlight& test, QString (AppMessages::*entry)() const) {
  if (!test.showHomePage(QStringLiteral("profile"))) return nullptr;
  return test.openFrom((appMessages().*entry)());
}

// The rule holding every request to the path (a part of its query, when given) with the
// stand-in's own answer, or with a failure of its own.
Json holding(const char* path, const char* query = nullptr, std::optional<int> status = {}) {
  Json rule = {{"path", path}, {"hold", true}};
  if (query) rule["query"] = query;
  if (status) {
    rule["status"] = *status;
    rule["body"] = "refused";
  }
  return Json::array({rule});
}

QWidget* nodeSheet(CloseInFlight& test) {
  if (!test.showHomePage(QStringLiteral("dashboard"))) return nullptr;
  return test.openFrom(QStringLiteral("nodeSelectionCard"));
}

QWidget* ticketDetail(CloseInFlight& test) {
  QWidget* tickets = fromAccountMenu(test, &AppMessages::myTickets);
  OverlayRoute* list = test.topRoute();
  if (!tickets || !test.clickRow(tickets, 0)) return nullptr;
  return test.waitForRoute<TicketDetailPage>(list);
}

QWidget* planDetail(CloseInFlight& test) {
  if (!test.showHomePage(QStringLiteral("plans"))) return nullptr;
  return test.openFrom(appMessages().buy());
}

QWidget* orderPayment(CloseInFlight& test) {
  return planDetail(test) ? test.openFrom(QStringLiteral("buyNow")) : nullptr;
}

// The page of the login route's link with its e-mail code asked for (and held).
QWidget* emailCodeAsked(CloseInFlight& test, const char* link, const char* email) {
  QWidget* page = test.openFrom(QString::fromUtf8(link));
  if (!page) return nullptr;
  test.typeInto(page, QStringLiteral("emailField"), QString::fromUtf8(email));
  test.clickA<SendCodeButton>(page);
  return test.heldOpening(page);
}

Json subscribeAnswerWithUrl(const QString& url) {
  return {{"data",
           {{"plan_id", 1},
            {"expired_at", QDateTime::currentSecsSinceEpoch() + 30 * 86400},
            {"u", 0},
            {"d", 0},
            {"transfer_enable", 100LL << 30},
            {"subscribe_url", url},
            {"plan", {{"id", 1}, {"name", "Demo monthly"}}}}}};
}

const InFlightRow kRows[] = {
    // Proxies.
    {"NodeSheetLatencyTest",
     Json::array(),
     {"asyncTestDelay"},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* sheet = nodeSheet(test);
       if (!sheet || !test.heldOnCore("asyncTestDelay",
                                      [&] { test.click(QStringLiteral("latencyTest"), sheet); }))
         return nullptr;
       return sheet;
     },
     Closing::signOut,
     {},
     [](CloseInFlight& test) { return test.noDelayRunning(); }},
    {"NodeSheetSubscriptionRenewal",
     Json::array(),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* sheet = nodeSheet(test);
       if (!sheet) return nullptr;
       // The panel names another address first: its download fails once let through, and the
       // stored profile's own address would be next.
       test.panel.script(Json::array(
           {{{"path", "/api/v1/user/getSubscribe"},
             {"times", 1},
             {"json", subscribeAnswerWithUrl(test.panel.url(QStringLiteral("/moved.yaml")))}},
            {{"path", "/moved.yaml"}, {"hold", true}, {"status", 404}, {"body", "gone"}}}));
       test.click(QStringLiteral("renewSubscription"), sheet);
       return test.heldOpening(sheet);
     },
     Closing::signOut,
     {{"/subscription.yaml"}},
     [](CloseInFlight& test) { return test.loggedLine(QStringLiteral("使用订阅URL更新失败")); }},
    {"DashboardSubscriptionRefresh",
     holding("/api/v1/user/info"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       if (!test.showHomePage(QStringLiteral("dashboard"))) return nullptr;
       // What a redeemed gift card or a paid order asks of the account's cards.
       test.container.notifier(accountRefreshSignalProvider)
           .setState(!test.container.read(accountRefreshSignalProvider));
       return test.heldOpening(&test.home());
     },
     Closing::signOut,
     {{"/api/v1/user/getSubscribe"}}},
    {"ProxiesLatencyTest",
     Json::array(),
     {"asyncTestDelay"},
     [](CloseInFlight& test) -> QWidget* {
       // The proxy cards of the node sheet.
       QWidget* sheet = nodeSheet(test);
       ProxyGroupTabView* tab = nullptr;
       if (sheet)
         waitUntil([&] {
           for (auto* shown : sheet->findChildren<ProxyGroupTabView*>())
             if (shown->isVisible() && !shown->model()->shownProxies().isEmpty()) tab = shown;
           return tab != nullptr;
         });
       if (!tab || tab->model()->shownProxies().isEmpty()) return nullptr;
       // A tap on the first card's delay, as its delegate reports it.
       const QString name = tab->model()->shownProxies().first().name;
       if (!test.heldOnCore("asyncTestDelay",
                            [&] { emit tab->delayTapped(name, tab->model()->group().testUrl); }))
         return nullptr;
       return sheet;
     },
     Closing::signOut,
     {},
     [](CloseInFlight& test) { return test.noDelayRunning(); }},
    {"ResourcesGeoDataUpdate",
     Json::array(),
     {"updateGeoData"},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* tools = test.openFrom(QStringLiteral("settingsEntry"));
       QWidget* resources = tools ? test.openFrom(appMessages().resources()) : nullptr;
       if (!resources || !test.heldOnCore("updateGeoData", [&] {
             test.click(QStringLiteral("geoSync"), resources);
           }))
         return nullptr;
       return resources;
     },
     Closing::signOut,
     {},
     [](CloseInFlight& test) { return !test.received("updateGeoData").isEmpty(); }},
    {"NoticeCentre",
     holding("/api/v1/user/notice/fetch"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       if (!test.showHomePage(QStringLiteral("dashboard"))) return nullptr;
       return test.heldOpening(test.openFrom(QStringLiteral("noticeCentreButton")));
     },
     Closing::back},
    {"AccountPageRefresh",
     holding("/api/v1/user/info"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       return test.heldOpening(test.showHomePage(QStringLiteral("profile")));
     },
     Closing::signOut,
     {{"/api/v1/user/getSubscribe"}}},
    {"KnowledgeCentre",
     holding("/api/v1/user/knowledge/fetch"),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(fromAccountMenu(test, &AppMessages::knowledgeCenter));
     },
     Closing::back},
    {"ChangePassword",
     holding("/api/v1/user/changePassword"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* page = fromAccountMenu(test, &AppMessages::changePassword);
       if (!page) return nullptr;
       test.typeInto(page, QStringLiteral("currentPasswordField"), QStringLiteral("demo-password"));
       test.typeInto(page, QStringLiteral("newPasswordField"), QStringLiteral("another-password"));
       test.typeInto(page, QStringLiteral("confirmPasswordField"),
                     QStringLiteral("another-password"));
       test.clickA<LoginSubmitButton>(page);
       return test.heldOpening(page);
     },
     Closing::back,
     {},
     // A changed password signs out, also from a closed page.
     [](CloseInFlight& test) { return test.root().routeName() == QStringLiteral("/login"); }},
    {"ResetPasswordEmailCode",
     holding("/api/v1/passport/comm/sendEmailVerify"),
     {},
     [](CloseInFlight& test) { return emailCodeAsked(test, "forgotLink", "demo@quorvane.test"); },
     Closing::back,
     {},
     {},
     false},
    // Store.
    {"PlansLoad",
     holding("/api/v1/user/plan/fetch"),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(test.showHomePage(QStringLiteral("plans")));
     },
     Closing::signOut},
    {"PlanCouponCheck",
     holding("/api/v1/user/coupon/check"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* page = planDetail(test);
       if (!page) return nullptr;
       test.typeInto(page, QStringLiteral("couponCode"), QStringLiteral("DEMO15"));
       test.click(QStringLiteral("checkCoupon"), page);
       return test.heldOpening(page);
     },
     Closing::back},
    {"PlanOrder",
     holding("/api/v1/user/order/save"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* page = planDetail(test);
       if (!page) return nullptr;
       test.click(QStringLiteral("buyNow"), page);
       return test.heldOpening(page);
     },
     Closing::signOut},
    {"OrderPaymentLoad",
     holding("/api/v1/user/order/detail"),
     {},
     [](CloseInFlight& test) { return test.heldOpening(orderPayment(test)); },
     Closing::signOut},
    {"OrderPaymentCheckout",
     holding("/api/v1/user/order/checkout"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* page = orderPayment(test);
       if (!page || !test.click(QStringLiteral("method2"), page)) return nullptr;
       test.click(QStringLiteral("payNow"), page);
       return test.heldOpening(page);
     },
     Closing::signOut},
    {"Orders",
     holding("/api/v1/user/order/fetch"),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(fromAccountMenu(test, &AppMessages::orders));
     },
     Closing::back},
    {"Tickets",
     holding("/api/v1/user/ticket/fetch"),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(fromAccountMenu(test, &AppMessages::myTickets));
     },
     Closing::back},
    {"TicketDetail",
     holding("/api/v1/user/ticket/fetch", "id="),
     {},
     [](CloseInFlight& test) { return test.heldOpening(ticketDetail(test)); },
     Closing::back},
    {"TicketReply",
     holding("/api/v1/user/ticket/reply"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* detail = ticketDetail(test);
       if (!detail || !test.typeInto(detail, {}, QStringLiteral("Still there?"))) return nullptr;
       test.click(appMessages().send(), detail);
       return test.heldOpening(detail);
     },
     Closing::back,
     {{"/api/v1/user/ticket/fetch", "id="}}},
    {"TicketCreate",
     holding("/api/v1/user/ticket/save"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* tickets = fromAccountMenu(test, &AppMessages::myTickets);
       QWidget* dialog = tickets ? test.openFrom(QStringLiteral("createTicket")) : nullptr;
       if (!dialog) return nullptr;
       test.typeInto(dialog, {}, QStringLiteral("Slow nodes"));
       if (const auto edits = dialog->findChildren<QPlainTextEdit*>(); !edits.isEmpty())
         test.typeInto(edits.last(), {}, QStringLiteral("Tokyo is slow tonight."));
       test.click(appMessages().create(), dialog);
       return test.heldOpening(tickets);
     },
     Closing::back,
     {{"/api/v1/user/ticket/fetch"}}},
    {"InvitationsFirstLoad",
     holding("/api/v1/user/invite/fetch"),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(fromAccountMenu(test, &AppMessages::inviteCodeManagement));
     },
     Closing::back,
     {{"/api/v1/user/info"}}},
    {"InviteCodeCreate",
     holding("/api/v1/user/invite/save"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* page = fromAccountMenu(test, &AppMessages::inviteCodeManagement);
       if (!page) return nullptr;
       test.click(QStringLiteral("createInviteCode"), page);
       return test.heldOpening(page);
     },
     Closing::back,
     {{"/api/v1/user/invite/fetch"}}},
    {"WithdrawMethods",
     holding("/api/v1/user/comm/config"),
     {},
     [](CloseInFlight& test) -> QWidget* {
       QWidget* page = fromAccountMenu(test, &AppMessages::inviteCodeManagement);
       if (!page) return nullptr;
       test.click(QStringLiteral("withdraw"), page);
       return test.heldOpening(page);
     },
     Closing::back},
    {"TrafficDetail",
     holding("/api/v1/user/stat/getTrafficLog"),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(fromAccountMenu(test, &AppMessages::trafficDetail));
     },
     Closing::back},
    {"MoreLinks",
     holding("/more/links.json", nullptr, 500),
     {},
     [](CloseInFlight& test) {
       return test.heldOpening(test.showHomePage(QStringLiteral("more")));
     },
     Closing::signOut,
     {},
     [](CloseInFlight& test) { return test.loggedLine(QStringLiteral("获取更多链接配置失败")); }},
};

TEST_P(CloseInFlight, NothingRunsOnTheClosedPage) {
  const InFlightRow& row = GetParam();
  if (!row.heldCoreMethods.empty()) {
    Json methods = Json::object();
    for (const std::string& method : row.heldCoreMethods)
      methods[method] = {{"heldUntil", coreReleaseFile()}};
    coreScenario = {{"methods", methods}};
  }
  if (row.signedIn)
    openHome();
  else
    openLogin();
  panel.script(row.panelRules);
  const size_t askedAtStart = panel.requests().size();
  const QPointer<QWidget> page = row.start(*this);
  ASSERT_TRUE(page) << "the page was not opened, or its request not started; shown: "
                    << shownRouteName() << ", asked: " << askedSince(askedAtStart);

  if (row.closing == Closing::back)
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
  else
    QTimer::singleShot(0, &root(), [this] { auto leaving = signOut(); });
  ASSERT_TRUE(waitUntil([&] { return page.isNull(); })) << "the page did not close";
  OverlayRoute* shownAfterClose = topRoute();
  const size_t askedBefore = panel.requests().size();

  panel.release();
  QFile released(coreReleaseFile());
  ASSERT_TRUE(released.open(QIODevice::WriteOnly));
  released.close();
  const auto settled =
      row.settled ? std::function<bool()>([&] { return row.settled(*this); })
                  : std::function<bool()>([&] { return panel.heldCount() == 0 && panelIsIdle(); });
  ASSERT_TRUE(waitUntil(settled, 30s)) << "the held reply was never handled";
  QCoreApplication::processEvents();

  const Json requests = panel.requests();
  for (size_t i = askedBefore; i < requests.size(); ++i)
    for (const Unasked& unasked : row.unasked)
      EXPECT_FALSE(requests[i]["path"] == unasked.path &&
                   QString::fromStdString(requests[i]["query"].get<std::string>())
                       .contains(QString::fromUtf8(unasked.query)))
          << "the closed page asked for " << unasked.path;
  EXPECT_EQ(topRoute(), shownAfterClose) << "the closed page opened something";
}

INSTANTIATE_TEST_SUITE_P(PagesSheetsAndDialogs, CloseInFlight, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<InFlightRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
