/*
 * Covers the knowledge centre from its plain helpers up to its pages. The first tests feed values
 * straight to the language, time and record functions. The page tests share a fixture with a
 * signed-in client, a navigator and the locale set to English; they show a page in the fixture's
 * window, wait until its load is over, then compare the widgets shown and the requests the fake
 * panel received. List and article are read from the same path and differ only in the query, so
 * request counts on that path cover both.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "account_fixture.h"
#include "controls/navigator.h"
#include "controls/rich_content_view.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/account/knowledge_article_page.h"
#include "pages/account/knowledge_center_page.h"
#include "pages/account/knowledge_records.h"
#include "pages/account/knowledge_texts.h"
#include "pages/account/refreshable_side_page.h"
#include "pull_down.h"
#include "shown_widgets.h"
#include "test_support.h"

namespace {

// Of the Chinese settings only those naming TW give zh-TW; the others, no setting at all and a
// text with too many parts end at zh-CN. Other locales are cut to their language, so en_US gives
// en, and the old code iw becomes he.
TEST(KnowledgeLanguage, FollowsTheLocaleSetting) {
  const std::vector<std::pair<std::optional<QString>, QString>> cases = {
      {std::nullopt, QStringLiteral("zh-CN")},
      {QStringLiteral("zh_TW"), QStringLiteral("zh-TW")},
      {QStringLiteral("zh_CN"), QStringLiteral("zh-CN")},
      {QStringLiteral("zh"), QStringLiteral("zh-CN")},
      {QStringLiteral("zh_HK"), QStringLiteral("zh-CN")},
      {QStringLiteral("en"), QStringLiteral("en")},
      {QStringLiteral("en_US"), QStringLiteral("en")},
      {QStringLiteral("zh_Hant_TW"), QStringLiteral("zh-TW")},
      {QStringLiteral("a_b_c_d"), QStringLiteral("zh-CN")},
      {QStringLiteral("iw"), QStringLiteral("he")},
      {QStringLiteral("ja"), QStringLiteral("ja")}};
  for (const auto& [setting, code] : cases)
    EXPECT_EQ(knowledgeLanguage(setting), code)
        << setting.value_or(QStringLiteral("none")).toStdString();
}

// Fractions of a unit are dropped: 90 seconds is 1 minute, and 23 hours 59 minutes is 23 hours.
// Times in the future keep their sign and choose their unit by size, as in -2 days.
TEST(KnowledgeTimeAgo, CountsMinutesHoursAndDaysThenShowsTheDate) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  const QDateTime now = QDateTime::currentDateTime();
  const qint64 seconds = now.toSecsSinceEpoch();
  const std::vector<std::pair<qint64, QString>> cases = {
      {90, QStringLiteral("1 minutes ago")},
      {59 * 60, QStringLiteral("59 minutes ago")},
      {60 * 60, QStringLiteral("1 hours ago")},
      {23 * 3600 + 59 * 60, QStringLiteral("23 hours ago")},
      {6 * 86400 + 23 * 3600, QStringLiteral("6 days ago")},
      {-30 * 60, QStringLiteral("-30 minutes ago")},
      {-2 * 86400, QStringLiteral("-2 days ago")}};
  // Rebuilt from whole seconds, because the milliseconds in now would shift the differences: with
  // 0.7 s left over, the time 30 minutes ahead would be 1799.3 s away, which is only 29 whole
  // minutes.
  const QDateTime exact = QDateTime::fromSecsSinceEpoch(seconds);
  for (const auto& [ago, text] : cases) EXPECT_EQ(formatTimeAgo(seconds - ago, exact), text) << ago;
  // Seven days is the first age shown as a date; 6 days and 23 hours is still counted in days. The
  // expected date is built in local time rather than written out, so the result does not depend on
  // the machine's time zone.
  const qint64 week = seconds - 7 * 86400;
  EXPECT_EQ(formatTimeAgo(week, exact),
            QDateTime::fromSecsSinceEpoch(week).toString(QStringLiteral("yyyy-MM-dd")));
}

TEST(KnowledgeRecords, ReadPanelValuesLeniently) {
  const Json answer = Json::parse(R"({"data": {
      "Start": [{"id": "12", "title": "A", "updated_at": 1700000000.9},
                {"id": "abc", "title": 5}],
      "Broken": {"id": 3},
      "Empty": []}})");
  // A category whose value is not a list is dropped, while an empty list stays as a category with
  // no items, which leaves two of the three. They keep the order of the document, so Start comes
  // before Empty.
  const KnowledgeListResponse list = KnowledgeListResponse::fromJson(answer);
  ASSERT_EQ(list.categories.size(), 2);
  EXPECT_EQ(list.categories[0].name, QStringLiteral("Start"));
  // The text "12" is read as a number, the fraction of 1700000000.9 is cut off, an id that is no
  // number becomes 0 and a numeric title becomes text. A missing time stays unset instead of
  // becoming 0.
  EXPECT_EQ(list.categories[0].items[0].id, 12);
  EXPECT_EQ(list.categories[0].items[0].updatedAt, 1700000000);
  EXPECT_EQ(list.categories[0].items[1].id, 0);
  EXPECT_EQ(list.categories[0].items[1].title, QStringLiteral("5"));
  EXPECT_FALSE(list.categories[0].items[1].updatedAt);
  EXPECT_EQ(list.categories[1].name, QStringLiteral("Empty"));
  EXPECT_TRUE(list.categories[1].items.isEmpty());
  // Leniency ends at the items: an entry that is not an object makes the whole answer fail. The
  // failed reload test below relies on this.
  EXPECT_THROW(KnowledgeListResponse::fromJson(Json::parse(R"({"data": {"A": [1]}})")),
               std::invalid_argument);
  EXPECT_TRUE(
      KnowledgeListResponse::fromJson(Json::parse(R"({"data": null})")).categories.isEmpty());
  // 1e300 fits no integer type, and a direct conversion would be undefined behaviour in C++, so
  // the expected result is 0.
  const Json huge = Json::parse("1e300");
  EXPECT_EQ(coerceInt(&huge), 0);
}

// The knowledge pages against the stand-in panel's demo articles.
class KnowledgePages : public testing::Test {
 protected:
  // The navigator takes the fixture's window and overlay, so fixture must stay declared before it.
  KnowledgePages() : navigator(&fixture.window, *fixture.overlay) {
    fixture.signIn();
    // The listener does nothing itself; holding its subscription in a member gives the provider a
    // listener for as long as the test runs.
    settingsListening = fixture.container.listen(
        appSettingProvider, [](const AppSettingProps&, const AppSettingProps&) {});
    // The state is set as a whole, so it is read first to keep the other settings. With no locale
    // the pages would ask for zh-CN, as the language test shows.
    AppSettingProps settings = fixture.container.read(appSettingProvider);
    settings.locale = QStringLiteral("en");
    fixture.container.notifier(appSettingProvider).setState(settings);
  }

  KnowledgeServices services() { return {*fixture.client, fixture.container, navigator}; }

  AccountFixture fixture;
  Navigator navigator;
  Subscription settingsListening;
};

TEST_F(KnowledgePages, ListsTheCategoriesInTheChosenLanguageAndOpensAnArticle) {
  auto* centre = makeKnowledgeCentre(services(), SheetType::page);
  fixture.show(centre);
  auto* page = centre->findChild<KnowledgeCenterPage*>();
  ASSERT_TRUE(waitUntil([&] { return !page->load().isLoading(); }));
  // The demo data holds three articles in two categories, two of them in the first.
  const QList<QWidget*> categories = shownIn<QWidget>(page, QStringLiteral("knowledgeCategory"));
  ASSERT_EQ(categories.size(), 2);
  EXPECT_EQ(shownIn<QLabel>(categories[0], QStringLiteral("categoryCount"))[0]->text(),
            QStringLiteral("2"));
  EXPECT_EQ(shownIn<QWidget>(page, QStringLiteral("knowledgeItem")).size(), 3);
  const Json requests = fixture.panel.requestsTo(QStringLiteral("/api/v1/user/knowledge/fetch"));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["query"], "language=en");

  // The text handed over is just "Connect", while the page is expected to show a longer title, so
  // the check proves that the title comes from the panel's answer.
  page->openArticle({1, QStringLiteral("Getting started"), QStringLiteral("Connect"), {}});
  // The article page may not exist yet, so it is looked up on each poll. The answer is checked as
  // well, because a failed load also stops loading.
  ASSERT_TRUE(waitUntil([&] {
    auto* article = fixture.window.findChild<KnowledgeArticlePage*>();
    return article && !article->load().isLoading() && article->load().answer();
  }));
  auto* article = fixture.window.findChild<KnowledgeArticlePage*>();
  EXPECT_EQ(shownIn<QLabel>(article, QStringLiteral("articleTitle"))[0]->text(),
            QStringLiteral("Connect for the first time"));
  EXPECT_EQ(shownIn<RichContentView>(article).size(), 1);
  const Json detail = fixture.panel.requestsTo(QStringLiteral("/api/v1/user/knowledge/fetch"));
  ASSERT_EQ(detail.size(), 2u);
  EXPECT_EQ(detail[1]["query"], "id=1&language=en");
}

// The list and an article each load again when the wheel pulls them down past their top.
TEST_F(KnowledgePages, TheListAndAnArticleLoadAgainWhenPulledDown) {
  auto* centre = makeKnowledgeCentre(services(), SheetType::page);
  fixture.show(centre);
  auto* page = centre->findChild<KnowledgeCenterPage*>();
  ASSERT_TRUE(waitUntil([&] { return !page->load().isLoading(); }));
  const QString path = QStringLiteral("/api/v1/user/knowledge/fetch");
  // The requests argument is the total on the path since the test began, not the number this pull
  // adds. A scroll area that is not found gives false, so the expectation fails instead of the
  // test crashing.
  const auto pulled = [&](QWidget* in, const char* name, size_t requests) {
    auto* list = in->findChild<QScrollArea*>(QString::fromLatin1(name));
    if (!list) return false;
    pullDown(*list);
    return waitUntil([&] { return fixture.panel.requestsTo(path).size() == requests; });
  };
  EXPECT_TRUE(pulled(page, "knowledgeList", 2));
  // At this point the panel has only received the second request; the items are checked once its
  // answer has been handled.
  ASSERT_TRUE(waitUntil([&] { return !page->load().isLoading(); }));
  EXPECT_EQ(shownIn<QWidget>(page, QStringLiteral("knowledgeItem")).size(), 3);

  page->openArticle({1, QStringLiteral("Getting started"), QStringLiteral("Connect"), {}});
  KnowledgeArticlePage* article = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    article = fixture.window.findChild<KnowledgeArticlePage*>();
    return article && !article->load().isLoading() && article->load().answer();
  }));
  // Four in all: the list's load and reload, then the article's load and this pull. Index 3 is
  // therefore the article's reload.
  EXPECT_TRUE(pulled(article, "articleScroll", 4));
  EXPECT_EQ(fixture.panel.requestsTo(path)[3]["query"], "id=1&language=en");
}

TEST_F(KnowledgePages, AFailedReloadShowsTheErrorViewAndRetryLoadsAgain) {
  auto* centre =
      new RefreshableSidePage(SheetType::page, "Docs", new KnowledgeCenterPage(services()));
  fixture.show(centre);
  auto* page = static_cast<KnowledgeCenterPage*>(centre->page());
  ASSERT_TRUE(waitUntil([&] { return !page->load().isLoading(); }));
  // The request itself succeeds, but category A holds a number instead of an article, so it is the
  // reading of the records that fails.
  fixture.panel.script(Json::array({{{"method", "GET"},
                                     {"path", "/api/v1/user/knowledge/fetch"},
                                     {"times", 1},
                                     {"json", {{"data", {{"A", {1}}}}}}}}));
  centre->refresh();
  EXPECT_TRUE(centre->isRefreshing());
  // A second refresh while the first one runs is ignored, so the count below stays at 2: the first
  // load and one reload. It also shows that an answer that cannot be read is not asked for again.
  centre->refresh();
  ASSERT_TRUE(waitUntil([&] { return !centre->isRefreshing(); }));
  EXPECT_EQ(fixture.panel.requestsTo(QStringLiteral("/api/v1/user/knowledge/fetch")).size(), 2u);
  ASSERT_TRUE(page->load().errorText());
  EXPECT_TRUE(
      page->load().errorText()->startsWith(QStringLiteral("Failed to get knowledge list: ")));
  // The categories of the earlier load give way to the error view instead of staying beside it.
  EXPECT_TRUE(shownIn<QWidget>(page, QStringLiteral("knowledgeCategory")).isEmpty());
  auto retry = shownIn<QPushButton>(page, QStringLiteral("retry"));
  ASSERT_EQ(retry.size(), 1);
  // The scripted answer was good for one read, so this click gets the demo articles again.
  retry[0]->click();
  ASSERT_TRUE(waitUntil([&] {
    return !page->load().isLoading() && !page->load().errorText() &&
           shownIn<QWidget>(page, QStringLiteral("knowledgeCategory")).size() == 2;
  }));
}

TEST_F(KnowledgePages, TheEmptyListAndTheStatusErrorsShowTheirViews) {
  // The entries are used in turn: one empty list for the first load, then status 500 for the
  // reload.
  fixture.panel.script(Json::array({{{"method", "GET"},
                                     {"path", "/api/v1/user/knowledge/fetch"},
                                     {"times", 1},
                                     {"json", {{"data", Json::array()}}}},
                                    {{"method", "GET"},
                                     {"path", "/api/v1/user/knowledge/fetch"},
                                     {"status", 500},
                                     {"json", {{"message", ""}}}}}));
  auto* page = new KnowledgeCenterPage(services());
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return !page->load().isLoading(); }));
  EXPECT_EQ(shownIn<QWidget>(page, QStringLiteral("emptyView")).size(), 1);
  await(page->reload());
  EXPECT_EQ(page->load().errorText(), QStringLiteral("Failed to get knowledge list: HTTP 500"));
}

TEST_F(KnowledgePages, ATricklingAnswerFailsAtTheDeadlineAndTheErrorOffersRetry) {
  PanelClientOptions options = fixture.client->options();
  // Limits a whole read to 0.6 s. The scripted body has at least 11 bytes, so at 0.2 s a byte it
  // needs about 2 s and cannot finish in time.
  options.api.overallTimeout = 600ms;
  PanelApiClient patient(options);
  patient.setApiBaseUrl(fixture.panel.apiBase());
  patient.setAuthToken(QStringLiteral("demo-token"));
  // One byte every 0.2 s: the stall time-out never fires, only the deadline does.
  fixture.panel.script(Json::array({{{"method", "GET"},
                                     {"path", "/api/v1/user/knowledge/fetch"},
                                     {"action", "trickle"},
                                     {"interval", 0.2},
                                     {"json", {{"data", Json::array()}}}}}));
  auto* page = new KnowledgeCenterPage(KnowledgeServices{patient, fixture.container, navigator});
  fixture.show(page);
  // The wait is long because each try can use up its 0.6 s and there are pauses between the tries.
  ASSERT_TRUE(waitUntil([&] { return !page->load().isLoading(); }, 20s));
  EXPECT_EQ(page->load().errorText(), QStringLiteral("Failed to get knowledge list: ") +
                                          appMessages().networkRequestFailed());
  // The read was tried again as every network failure is, after 1, 2 and 3 steps.
  EXPECT_GE(fixture.panel.requestsTo(QStringLiteral("/api/v1/user/knowledge/fetch")).size(), 4u);

  // An empty script removes the trickling answer, which has no times limit and would meet the
  // retry as well.
  fixture.panel.script(Json::array());
  const QList<QPushButton*> retry = shownIn<QPushButton>(page, QStringLiteral("retry"));
  ASSERT_EQ(retry.size(), 1);
  retry[0]->click();
  ASSERT_TRUE(waitUntil([&] {
    return !page->load().isLoading() && !page->load().errorText() &&
           shownIn<QWidget>(page, QStringLiteral("knowledgeCategory")).size() == 2;
  }));
}

}  // namespace
