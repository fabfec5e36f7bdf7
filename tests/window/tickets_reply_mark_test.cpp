/*
 * Follows the new-reply mark of one ticket from the list into its detail and back, at each layout
 * size. The mark must be seen first, or its absence later would prove nothing. The list's route is
 * kept so that the test can tell when the detail has opened over it and when it is in front again.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>

#include "app_window_fixture.h"
#include "controls/overlay_route.h"
#include "page_layout_fixture.h"
#include "pages/support/ticket_detail_page.h"
#include "pages/support/tickets_page.h"
#include "shell/app_root.h"

namespace {

class TicketsReplyMark : public AppWindowTest, public testing::WithParamInterface<LayoutSize> {};

// The demo ticket carries the new-reply mark; tapping its card takes the mark off at once, and
// the list loaded again when the detail closes keeps it off.
TEST_P(TicketsReplyMark, GoesWhenItsTicketOpens) {
  openHome(GetParam().window);
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  ASSERT_TRUE(click(QStringLiteral("My tickets")));
  OverlayRoute* list = nullptr;
  TicketsPage* page = waitForRoute<TicketsPage>(nullptr, &list);
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitUntil([&] { return page->state().isMarkedReplied(1); }));
  auto* view = page->findChild<QAbstractItemView*>();
  ASSERT_TRUE(view && waitUntil([&] { return view->model()->rowCount() == 1; }));

  // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to the
  // view.
  ASSERT_TRUE(click(view->viewport(), view->visualRect(view->model()->index(0, 0)).center()));
  OverlayRoute* detail = nullptr;
  ASSERT_TRUE(waitForRoute<TicketDetailPage>(list, &detail));
  EXPECT_FALSE(page->state().isMarkedReplied(1));

  // Counted before going back, so that only a load made after the detail closes can raise it.
  const int loads = int(panel.requestsTo(QStringLiteral("/api/v1/user/ticket/fetch")).size());
  OverlayRoute::back(detail->content());
  ASSERT_TRUE(waitUntil([&] { return topRoute() == list; }));
  ASSERT_TRUE(waitUntil([&] {
    // A higher count shows that the request was made, and the end of refreshing that the page is
    // done with it; checking earlier could pass on the old state.
    return int(panel.requestsTo(QStringLiteral("/api/v1/user/ticket/fetch")).size()) > loads &&
           !page->state().refreshing();
  }));
  EXPECT_FALSE(page->state().isMarkedReplied(1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TicketsReplyMark, testing::ValuesIn(kLayoutSizes),
                         [](const testing::TestParamInfo<LayoutSize>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
