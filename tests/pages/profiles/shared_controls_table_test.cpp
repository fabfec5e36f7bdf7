/*
 * Runs one parameterised check over three profile pages. Each page is built by a member function
 * of the fixture, so the builders can reach the fixture's context, database and stores. The test
 * body calls the builder, shows the page, and looks the shared controls up by type or object name.
 * The rows of kPages name the builder and say whether an EmptyStateView must exist at all.
 */
#include <gtest/gtest.h>

#include <QToolButton>

#include "controls/empty_state_view.h"
#include "controls/page_scaffold.h"
#include "pages/profiles/landing_proxy_page.h"
#include "pages/profiles/rules_page.h"
#include "pages/profiles/scripts_page.h"
#include "profiles_pages_fixture.h"

namespace {

// A profile page in the shared frame: the scaffold without a search, and the empty-state view
// over an empty list where the page has one.
struct SharedControlsCase;

class SharedControlsTable : public ProfilesPagesTest,
                            public testing::WithParamInterface<SharedControlsCase> {
 public:
  QWidget* scriptsPage() {
    return new ScriptsPage(context, {[](qint64) { return QString(); }, {}, {}});
  }
  QWidget* rulesPage() { return new RulesPage(context, database); }
  QWidget* chainProxyPage() {
    return new LandingProxyPage(context, LandingProxyStorage(preferences, secrets));
  }
};

struct SharedControlsCase {
  const char* name;
  QWidget* (SharedControlsTable::*make)();
  bool emptyState;
};

// gtest finds this overload by argument-dependent lookup and prints the page's name for a failed
// case, not the struct's raw bytes.
void PrintTo(const SharedControlsCase& page, std::ostream* out) { *out << page.name; }

const SharedControlsCase kPages[] = {
    {"Scripts", &SharedControlsTable::scriptsPage, true},
    {"Rules", &SharedControlsTable::rulesPage, false},
    {"ChainProxy", &SharedControlsTable::chainProxyPage, false},
};

TEST_P(SharedControlsTable, ScaffoldWithoutSearchAndTheEmptyStateOverAnEmptyList) {
  const SharedControlsCase& page = GetParam();
  QWidget* shown = (this->*page.make)();
  show(shown);
  auto* scaffold = shown->findChild<PageScaffold*>();
  ASSERT_NE(scaffold, nullptr);
  EXPECT_TRUE(scaffold->findChild<QWidget*>(QStringLiteral("pageTitle"))->isVisible());
  EXPECT_EQ(shown->findChild<QToolButton*>(QStringLiteral("searchButton")), nullptr);
  auto* empty = shown->findChild<EmptyStateView*>();
  EXPECT_EQ(empty != nullptr, page.emptyState);
  if (empty) {
    // Visibility is awaited, not read once, so a page that needs a moment to learn that its list
    // is empty still passes.
    EXPECT_TRUE(waitUntil([&] { return empty->isVisible(); }));
  }
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(ProfilesPages, SharedControlsTable, testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
