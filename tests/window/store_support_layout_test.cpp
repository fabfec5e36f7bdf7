/*
 * Supplies the store and support pages to the parameterised PageLayoutTable suite. Each table
 * entry pairs a name with a function that opens the page and returns its widget, or null when a
 * step on the way fails; some entries also script the panel or add a check of their own. The
 * openers build on each other: the payment page is reached through the plan detail, the ticket
 * detail through the ticket list.
 */
#include <QDateTime>

#include "controls/clamped_text.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "page_layout_fixture.h"
#include "shell/app_root.h"
#include "shell/home_page.h"
#include "test_support.h"

namespace {

// The account page's menu entry of the text, opened from the profile destination.
QWidget* fromAccountMenu(PageLayoutTest& test, QString (AppMessages::*entry)() const) {
  if (!test.showHomePage(QStringLiteral("profile"))) return nullptr;
  // The entry is a pointer to a catalogue method, called here to get the text to look for, so the
  // label is not repeated in the test and follows the loaded messages.
  return test.openFrom((appMessages().*entry)());
}

// Reaches the detail through the buy button of the plans page; null when that page does not show.
QWidget* planDetail(PageLayoutTest& test) {
  if (!test.showHomePage(QStringLiteral("plans"))) return nullptr;
  return test.openFrom(appMessages().buy());
}

// The demo ticket's detail, its first message long enough for three lines in a bubble.
void serveLongTicketMessage(PageLayoutTest& test) {
  // Times are counted back from now, so the ticket is two hours old whenever the test runs.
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
  // The copy keeps the ticket's id and the times; only the id, the text and the side of the
  // conversation change.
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
  // The ticket list is fetched from this same path, so the entry also names the id query to stand
  // for one ticket's detail.
  test.panel.script(Json::array({{{"method", "GET"},
                                  {"path", "/api/v1/user/ticket/fetch"},
                                  {"query", "id="},
                                  {"json", {{"data", ticket}}}}}));
}

// The chat's web view fills the sheet's body from edge to edge.
void expectChatFillsTheSheet(PageLayoutTest&, QWidget& screen) {
  QWidget* chat = nullptr;
  // Matched by the exact class name at run time, so a subclass with its own meta-object would not
  // be found. The QByteArray makes this a comparison of the characters, not of two pointers.
  for (QWidget* widget : screen.findChildren<QWidget*>())
    if (widget->isVisible() && widget->metaObject()->className() == QByteArray("ChatWebView"))
      chat = widget;
  ASSERT_NE(chat, nullptr) << "no chat web view shows";
  EXPECT_EQ(chat->width(), screen.width());
  // The chat widget can be full width while the view inside it is not, so its visible direct
  // children are measured too.
  for (QWidget* view : chat->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!view->isVisible()) continue;
    EXPECT_EQ(view->width(), chat->width());
  }
}

// The More page once the stand-in panel's link tiles show.
QWidget* morePage(PageLayoutTest& test) {
  // The destination comes once the remote configuration names the links.
  if (!waitUntil([&] { return test.shown(QStringLiteral("nav_more")) != nullptr; }, 10s))
    return nullptr;
  QWidget* page = test.showHomePage(QStringLiteral("more"));
  // The page can show before its links are there, so the wait is for the first tile; without it a
  // caption check could find nothing to look at.
  if (!page ||
      !waitUntil([&] { return !page->findChildren<QWidget*>("moreLinkTile").isEmpty(); }, 10s))
    return nullptr;
  return test.settled(page);
}

// A caption wraps to two lines and then ends in an ellipsis; a short one shows whole. The
// stand-in's longest caption needs more than a narrow tile's two lines.
void expectTwoLineCaptions(PageLayoutTest& test, QWidget& screen) {
  const QList<ClampedText*> captions = screen.findChildren<ClampedText*>();
  ASSERT_FALSE(captions.isEmpty()) << "no link captions show";
  for (const ClampedText* caption : captions) {
    SCOPED_TRACE(caption->text().toStdString());
    const QStringList lines = caption->linesAt(caption->width());
    ASSERT_FALSE(lines.isEmpty());
    const bool whole = lines.join(QLatin1Char(' ')) == caption->text();
    if (caption->text() == QStringLiteral("Stand-in panel")) {
      EXPECT_TRUE(whole);
    }
    // Guards the test itself: at 600 pixels or less this caption has to be cut, or the checks
    // below would have nothing to prove. Wider windows may show it whole.
    if (caption->text().contains(QStringLiteral("does not serve")) &&
        test.window().width() <= 600) {
      EXPECT_FALSE(whole) << "the long caption fits: the fixture shows no cut";
    }
    if (whole) continue;
    EXPECT_EQ(lines.size(), 2) << "cut elsewhere than after its second line";
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << "cut without an ellipsis at its end";
  }
}

// Setup and the extra check are optional, and an entry without setup that needs a later member
// passes {} in its place, as "More" does.
const PageLayoutCase kStoreAndSupportPages[] = {
    {"Plans", [](PageLayoutTest& test) { return test.showHomePage(QStringLiteral("plans")); }},
    {"PlanDetail", planDetail},
    {"OrderPayment",
     [](PageLayoutTest& test) {
       // The buy button is looked for only once the detail is open; a null from either step
       // reaches the suite as a page that did not open.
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
    {"More", morePage, {}, true, expectTwoLineCaptions},
};

// Combine runs every page at every layout size, so one new entry in the table adds as many tests
// as there are sizes.
INSTANTIATE_TEST_SUITE_P(StoreAndSupportPages, PageLayoutTable,
                         testing::Combine(testing::ValuesIn(kStoreAndSupportPages),
                                          testing::ValuesIn(kLayoutSizes)),
                         layoutCaseName);

}  // namespace
