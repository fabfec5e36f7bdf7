/*
 * Checks that a list page with nothing to list says so. Each case scripts an empty answer for the
 * list's path, opens the home page, taps its way to the page and waits for a visible empty-state
 * view, whose label and height are then checked. The cases differ only in data.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app_window_fixture.h"
#include "controls/empty_state_view.h"
#include "controls/overlay_route.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

// A list page of the store or the support desk, reached as a person reaches it, over a panel
// that answers its list empty.
struct EmptyListPage {
  const char* name;
  const char* listPath;
  // Sent as the value of the reply's "data" member, so an empty array gives {"data": []}.
  Json emptyAnswer;
  QStringList taps;
  const char* emptyLabel;
};

// GoogleTest calls this to print the parameter of a failing case; without it the struct would be
// shown as raw bytes.
void PrintTo(const EmptyListPage& page, std::ostream* out) { *out << page.name; }

class EmptyListPages : public AppWindowTest, public testing::WithParamInterface<EmptyListPage> {};

// The page shows the shared empty-state view with its own label, and no list behind it.
TEST_P(EmptyListPages, ShowTheEmptyStateView) {
  const EmptyListPage& page = GetParam();
  // Scripted before the home page opens, so the empty answer is in place before any page can ask
  // for its list.
  panel.script(Json::array(
      {{{"method", "GET"}, {"path", page.listPath}, {"json", {{"data", page.emptyAnswer}}}}}));
  openHome();
  for (const QString& tap : page.taps) ASSERT_TRUE(click(tap)) << tap.toStdString();
  EmptyStateView* empty = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    // A page opened as a route is searched alone; with no route open, the search covers the whole
    // window. Hidden views are passed over, so one belonging to a page that is not showing cannot
    // match.
    QWidget* scope = topRoute() ? static_cast<QWidget*>(topRoute()) : &window();
    for (auto* view : scope->findChildren<EmptyStateView*>())
      if (view->isVisible()) empty = view;
    return empty != nullptr;
  }));
  auto* label = empty->findChild<QLabel*>(QStringLiteral("emptyLabel"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), QString::fromUtf8(page.emptyLabel));
  EXPECT_GT(empty->height(), 200) << "the view fills the page's body";
}

INSTANTIATE_TEST_SUITE_P(StoreAndSupport, EmptyListPages,
                         testing::Values(EmptyListPage{"Plans",
                                                       "/api/v1/user/plan/fetch",
                                                       Json::array(),
                                                       {"nav_plans"},
                                                       "No available plan"},
                                         EmptyListPage{"Orders",
                                                       "/api/v1/user/order/fetch",
                                                       Json::array(),
                                                       {"nav_profile", "Orders"},
                                                       "No order record"},
                                         EmptyListPage{"Tickets",
                                                       "/api/v1/user/ticket/fetch",
                                                       Json::array(),
                                                       {"nav_profile", "My tickets"},
                                                       "No ticket"},
                                         EmptyListPage{"TrafficDetail",
                                                       "/api/v1/user/stat/getTrafficLog",
                                                       Json::array(),
                                                       {"nav_profile", "Traffic detail"},
                                                       "No traffic record"}),
                         [](const testing::TestParamInfo<EmptyListPage>& info) {
                           // Becomes part of the test's name, which GoogleTest limits to letters,
                           // digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
