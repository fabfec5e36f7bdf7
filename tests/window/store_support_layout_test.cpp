#include <QDateTime>

#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "page_layout_fixture.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

// The account page's menu entry of the text, opened from the profile destination.
QWidget* fromAccountMenu(PageLayoutTest& test, QString (AppMessages::*entry)() const) {
  if (!test.showHomePage(QStringLiteral("profile"))) return nullptr;
  return test.openFrom((appMessages().*entry)());
}

QWidget* planDetail(PageLayoutTest& test) {
  if (!test.showHomePage(QStringLiteral("plans"))) return nullptr;
  return test.openFrom(appMessages().buy());
}

// The demo ticket's detail, its first message long enough for three lines in a bubble.
void serveLongTicketMessage(PageLayoutTest& test) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const Json message = {{"id", 1},
                        {"user_id", 1},
                        {"ticket_id", 1},
                        {"message",
                         "The Tokyo node times out since this morning, both on the office network "
                         "and at home, while every other node answers quickly. What can I try?"},
                        {"created_at", now - 7200},
                        {"updated_at", now - 7200},
                        {"is_me", true}};
  Json reply = message;
  reply["id"] = 2;
  reply["message"] = "Please renew the subscription in the node sheet.";
  reply["is_me"] = false;
  const Json ticket = {{"id", 1},
                       {"user_id", 1},
                       {"subject", "Demo question"},
                       {"level", 1},
                       {"status", 0},
                       {"reply_status", 1},
                       {"created_at", now - 7200},
                       {"updated_at", now - 3600},
                       {"message", Json::array({message, reply})}};
  test.panel.script(Json::array({{{"method", "GET"},
                                  {"path", "/api/v1/user/ticket/fetch"},
                                  {"query", "id="},
                                  {"json", {{"data", ticket}}}}}));
}

// The chat's web view fills the sheet's body from edge to edge.
void expectChatFillsTheSheet(PageLayoutTest&, QWidget& screen) {
  QWidget* chat = nullptr;
  for (QWidget* widget : screen.findChildren<QWidget*>())
    if (widget->isVisible() && widget->metaObject()->className() == QByteArray("ChatWebView"))
      chat = widget;
  ASSERT_NE(chat, nullptr) << "no chat web view shows";
  EXPECT_EQ(chat->width(), screen.width());
  for (QWidget* view : chat->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!view->isVisible()) continue;
    EXPECT_EQ(view->width(), chat->width());
  }
}

const PageLayoutCase kStoreAndSupportPages[] = {
    {"Plans", [](PageLayoutTest& test) { return test.showHomePage(QStringLiteral("plans")); }},
    {"PlanDetail", planDetail},
    {"OrderPayment",
     [](PageLayoutTest& test) {
       return planDetail(test) ? test.openFrom(QStringLiteral("buyNow")) : nullptr;
     }},
    {"Orders", [](PageLayoutTest& test) { return fromAccountMenu(test, &AppMessages::orders); }},
    {"Tickets",
     [](PageLayoutTest& test) { return fromAccountMenu(test, &AppMessages::myTickets); }},
    {"TrafficDetail",
     [](PageLayoutTest& test) { return fromAccountMenu(test, &AppMessages::trafficDetail); }},
    {"Invitations",
     [](PageLayoutTest& test) {
       return fromAccountMenu(test, &AppMessages::inviteCodeManagement);
     }},
    {"GiftCard",
     [](PageLayoutTest& test) { return fromAccountMenu(test, &AppMessages::redeemGiftCard); }},
    {"TicketDetail",
     [](PageLayoutTest& test) {
       return fromAccountMenu(test, &AppMessages::myTickets) ? test.openFromRow(0) : nullptr;
     },
     serveLongTicketMessage},
    {"CustomerService",
     [](PageLayoutTest& test) {
       return fromAccountMenu(test, &AppMessages::onlineCustomerService);
     },
     [](PageLayoutTest& test) { test.serveDemoChatPage(); }, true, expectChatFillsTheSheet},
};

INSTANTIATE_TEST_SUITE_P(StoreAndSupportPages, PageLayoutTable,
                         testing::Combine(testing::ValuesIn(kStoreAndSupportPages),
                                          testing::ValuesIn(kLayoutSizes)),
                         layoutCaseName);

}  // namespace
