#include "l10n/message_catalogue.h"
#include "page_layout_fixture.h"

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
};

INSTANTIATE_TEST_SUITE_P(StoreAndSupportPages, PageLayoutTable,
                         testing::Combine(testing::ValuesIn(kStoreAndSupportPages),
                                          testing::ValuesIn(kLayoutSizes)),
                         layoutCaseName);

}  // namespace
