/*
 * Opens two account pages on a signed-in fixture, waits for their data and saves a picture of the
 * window as a PNG. SetUp runs before each test and skips it when no folder is named; otherwise it
 * applies the theme before it builds the fixture. Each test then shows its page, waits for the
 * load to end, lets some more time pass and calls save.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "controls/navigator.h"
#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "model/settings_providers.h"
#include "pages/account/knowledge_article_page.h"
#include "pages/account/notice_card.h"
#include "pages/account/notice_center_page.h"
#include "pages/account/refreshable_side_page.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Renders the docs' screenshots of the knowledge article and the notice centre when
// QUORVANE_SCREENSHOTS names a folder.
class Screenshots : public testing::Test {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    // The skip returns from SetUp at once, so `fixture` stays null, and the test body is not run.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVANE_SCREENSHOTS names no folder";
    applyApplicationTheme(
        generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
    fixture = std::make_unique<AccountFixture>(true, 600, 760);
    fixture->signIn();
  }

  void save(QWidget* widget, const char* name) {
    // A failed assertion here leaves only this helper; the test is marked as failed but goes on.
    ASSERT_TRUE(widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
  }

  QString folder;
  std::unique_ptr<AccountFixture> fixture;
};

TEST_F(Screenshots, KnowledgeArticleWithAGoodAndAFailingPicture) {
  Navigator navigator(*fixture->overlay);
  // The listener does nothing. Holding the subscription to the end of the test keeps a listener on
  // the settings while they are read and replaced.
  Subscription keep = fixture->container.listen(
      appSettingProvider, [](const AppSettingProps&, const AppSettingProps&) {});
  AppSettingProps settings = fixture->container.read(appSettingProvider);
  settings.locale = QStringLiteral("en");
  fixture->container.notifier(appSettingProvider).setState(settings);
  auto* article = new KnowledgeArticlePage({*fixture->client, fixture->container, navigator}, 1);
  auto* frame = new RefreshableSidePage(SheetType::page, "Connect for the first time", article);
  fixture->show(frame);
  ASSERT_TRUE(waitUntil([&] { return article->load().answer().has_value(); }));
  spinFor(1500ms);
  save(&fixture->window, "knowledge-article.png");
}

TEST_F(Screenshots, NoticeCentreWithTheFirstCardExpanded) {
  auto* page = new NoticeCenterPage(*fixture->client, *fixture->overlay, SheetType::page);
  fixture->show(page);
  ASSERT_TRUE(waitUntil([&] { return !page->state().isLoading(); }));
  // The card is chosen by its index, so this must come after the notices have loaded.
  page->state().toggle(0);
  spinFor(500ms);
  save(&fixture->window, "notice-centre.png");
}

}  // namespace
