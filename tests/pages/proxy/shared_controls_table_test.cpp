/*
 * Runs one check over a table of pages, to see that each shows the shared empty state when it has
 * nothing to list. A table row gives the way to build the page and says whether a scaffold and a
 * search button are expected. The fixture adds no logs or groups, so the lists start empty. To
 * cover a page, add a row to kPages.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "controls/empty_state_view.h"
#include "controls/page_scaffold.h"
#include "pages/proxy/logs_page.h"
#include "pages/proxy/proxies_view.h"
#include "proxy_pages_fixture.h"
#include "test_support.h"

namespace {

// A page as the shared controls frame it: the empty-state view over an empty list, and the
// scaffold's search where the page has one (a query that matches nothing empties the list).
struct SharedControlsCase {
  const char* name;
  std::function<QWidget*(PageContext&)> make;
  bool scaffold;
  bool search;
};

// GoogleTest finds this by argument type, so it has to stay in the struct's namespace; failures
// then print the page's name.
void PrintTo(const SharedControlsCase& page, std::ostream* out) { *out << page.name; }

const SharedControlsCase kPages[] = {
    {"Logs", [](PageContext& context) { return new LogsPage(context); }, true, true},
    {"Proxies", [](PageContext& context) { return new ProxiesView(context); }, false, false},
};

class SharedControlsTable : public ProxyPagesTest,
                            public testing::WithParamInterface<SharedControlsCase> {};

TEST_P(SharedControlsTable, EmptyListShowsTheEmptyStateAndSearchWhereThePageHasOne) {
  const SharedControlsCase& page = GetParam();
  QWidget* shown = page.make(context);
  show(shown);
  auto* scaffold = shown->findChild<PageScaffold*>();
  EXPECT_EQ(scaffold != nullptr, page.scaffold);
  auto* searchButton = shown->findChild<QToolButton*>(QStringLiteral("searchButton"));
  // Stops the test on a mismatch, since the click below needs the button to exist.
  ASSERT_EQ(searchButton != nullptr && searchButton->isVisible(), page.search);
  if (page.search) {
    searchButton->click();
    auto* field = shown->findChild<QLineEdit*>(QStringLiteral("searchField"));
    ASSERT_TRUE(waitUntil([&] { return field->isVisible() && field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("no entry says this"));
  }
  auto* empty = shown->findChild<EmptyStateView*>();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(waitUntil([&] { return empty->isVisible(); }));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(ProxyPages, SharedControlsTable, testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
