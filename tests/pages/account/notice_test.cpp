#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "account_fixture.h"
#include "controls/overlay_route.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/account/notice_card.h"
#include "pages/account/notice_center_page.h"
#include "pages/account/notice_popup_dialog.h"
#include "pages/account/notice_popup_watch.h"
#include "pages/account/notice_records.h"
#include "pages/account/rich_content_view.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_error.h"
#include "shown_widgets.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

TEST(NoticeRecords, VisibleAndPopupNoticesFollowShowAndTags) {
  struct Case {
    const char* notice;
    bool visible;
    bool popup;
  };
  const std::vector<Case> cases = {{R"({"show": 1, "tags": ["弹窗"]})", true, true},
                                   {R"({"show": true, "tags": ["OpenClash"]})", true, true},
                                   {R"({"show": true})", true, false},
                                   {R"({"show": true, "tags": null})", true, false},
                                   {R"({"show": true, "tags": ["弹窗 "]})", true, false},
                                   {R"({"show": 0, "tags": ["弹窗"]})", false, false},
                                   {R"({"show": false, "tags": ["弹窗"]})", false, false},
                                   {R"({"show": null, "tags": ["弹窗"]})", false, false},
                                   {R"({"show": "1", "tags": "弹窗"})", false, false},
                                   {R"({"show": 1, "tags": "弹窗"})", true, false},
                                   {R"([1])", false, false}};
  for (const Case& c : cases) {
    const Json notice = Json::parse(c.notice);
    EXPECT_EQ(isVisibleNotice(notice), c.visible) << c.notice;
    EXPECT_EQ(isPopupNotice(notice), c.popup) << c.notice;
  }
}

TEST(NoticeRecords, ThePopupIsTheFirstTaggedNoticeInThePanelsOrder) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  const Json notices = Json::parse(R"([
      {"title": "plain", "show": 1, "created_at": 900},
      {"title": null, "content": "first", "show": 1, "tags": ["弹窗"], "created_at": 100},
      {"title": "second", "content": "x", "show": 1, "tags": ["OpenClash"], "created_at": 500}])");
  const std::optional<NoticePopup> popup = firstPopupNotice(notices);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->title, QStringLiteral("Notice center"));
  EXPECT_EQ(popup->content, QStringLiteral("first"));
  EXPECT_FALSE(firstPopupNotice(Json::parse(R"([{"show": false, "tags": ["弹窗"]}])")));
  EXPECT_FALSE(noticeDate(Json::parse(R"({"created_at": "soon"})")));
  EXPECT_FALSE(noticeDate(Json::parse(R"({"created_at": 1e300})")));
}

// The notice centre over a scripted fetch and a clock the test moves.
class NoticeCentre : public testing::Test {
 protected:
  NoticeCenterState::Services services() {
    return {[this]() -> QCoro::Task<Json> {
              ++fetches;
              const Json answer = answers.takeFirst();
              if (answer.is_string())
                throw PanelError(QString::fromStdString(answer.get<std::string>()));
              co_return answer;
            },
            [this] { return clock; }};
  }

  QList<Json> answers;
  qint64 clock = 10'000;
  int fetches = 0;
};

TEST_F(NoticeCentre, RefreshesWithinTwoSecondsOfTheLastStartAreRefused) {
  answers = {Json::parse(R"([{"title": "a", "show": 1}, {"title": "b", "show": 0}])"),
             Json::parse(R"([{"title": "c", "show": true}])")};
  NoticeCenterState state(services());
  int refused = 0;
  QObject::connect(&state, &NoticeCenterState::refusedTooSoon, [&] { ++refused; });
  await(state.load());
  ASSERT_EQ(state.notices().size(), 1);
  state.toggle(0);
  EXPECT_TRUE(state.isExpanded(0));
  clock += 1999;
  await(state.load());
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(fetches, 1);
  clock += 1;
  await(state.load());
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(noticeTitle(state.notices()[0]), QStringLiteral("c"));
  EXPECT_FALSE(state.isExpanded(0));
}

TEST_F(NoticeCentre, AFailureReplacesTheListUntilTheNextSuccess) {
  answers = {Json::parse(R"([{"title": "a", "show": 1}])"), Json("Failed to get notice info"),
             Json::parse(R"([{"title": "a", "show": 1}])")};
  NoticeCenterState state(services());
  await(state.load());
  state.toggle(0);
  clock += 2000;
  bool listStayedDuringLoad = false;
  QObject::connect(&state, &NoticeCenterState::changed, [&] {
    if (state.isRefreshing()) listStayedDuringLoad = !state.isLoading();
  });
  await(state.load());
  EXPECT_TRUE(listStayedDuringLoad);
  EXPECT_EQ(state.errorText(), QStringLiteral("Failed to get notice info"));
  EXPECT_EQ(state.notices().size(), 1);
  clock += 2000;
  await(state.load());
  EXPECT_FALSE(state.errorText());
  EXPECT_FALSE(state.isExpanded(0));
}

TEST(NoticeCentrePage, ShowsTheStandInsVisibleNoticesAndExpandsACard) {
  AccountFixture fixture;
  fixture.signIn();
  auto* page = new NoticeCenterPage(*fixture.client, *fixture.overlay, SheetType::page);
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return !page->state().isLoading(); }));
  const auto cardTitled = [&](const char* title) -> NoticeCard* {
    for (NoticeCard* card : shownIn<NoticeCard>(page))
      if (card->findChild<QLabel*>(QStringLiteral("noticeTitle"))->toolTip() ==
          QLatin1String(title))
        return card;
    return nullptr;
  };
  ASSERT_EQ(shownIn<NoticeCard>(page).size(), 2);
  EXPECT_FALSE(cardTitled("Hidden draft"));
  NoticeCard* first = cardTitled("Scheduled maintenance");
  EXPECT_EQ(shownIn<QWidget>(first, QStringLiteral("clickToViewDetails")).size(), 1);
  EXPECT_TRUE(shownIn<RichContentView>(first).isEmpty());
  emit first->toggled();
  QCoreApplication::processEvents();
  ASSERT_EQ(shownIn<NoticeCard>(page).size(), 2);
  EXPECT_EQ(shownIn<RichContentView>(cardTitled("Scheduled maintenance")).size(), 1);
  EXPECT_TRUE(shownIn<RichContentView>(cardTitled("New nodes in Frankfurt")).isEmpty());
  page->findChild<QToolButton*>(QStringLiteral("refresh"))->click();
  EXPECT_EQ(fixture.shownMessage(), QStringLiteral("Do not refresh frequently"));
}

// The dashboard's popup watch over the stand-in's notices, with short waits.
class NoticePopup : public testing::Test {
 protected:
  NoticePopup() {
    fixture.signIn();
    dashboard = new QWidget;
    fixture.show(dashboard);
  }

  NoticePopupWatch* watch(std::chrono::milliseconds popupDelay = 10ms) {
    return new NoticePopupWatch(
        {*fixture.session, *fixture.overlay,
         [this]() -> QCoro::Task<> { co_await fixture.client->resolver().loadRemoteConfig(); },
         [this] { return fixture.client->fetchNotices(); }, 10ms, popupDelay},
        dashboard);
  }

  NoticePopupDialog* shownPopup() {
    OverlayRoute* route = fixture.overlay->topRoute();
    return route ? qobject_cast<NoticePopupDialog*>(route->content()) : nullptr;
  }

  void closePopup() {
    NoticePopupDialog* popup = shownPopup();
    popup->findChild<QToolButton*>(QStringLiteral("closeNotice"))->click();
    ASSERT_TRUE(waitUntil([&] { return !shownPopup(); }));
  }

  AccountFixture fixture;
  QWidget* dashboard;
};

TEST_F(NoticePopup, TheFirstTaggedNoticePopsUpOncePerRunAndAgainAfterSigningIn) {
  watch();
  ASSERT_TRUE(waitUntil([&] { return shownPopup() != nullptr; }));
  EXPECT_EQ(shownPopup()->findChild<QLabel*>(QStringLiteral("noticePopupTitle"))->text(),
            QStringLiteral("Scheduled maintenance"));
  EXPECT_TRUE(fixture.session->noticePopupShown);
  closePopup();

  watch();
  spinFor(300ms);
  EXPECT_FALSE(shownPopup());

  await(fixture.signInOperations->signOut());
  EXPECT_FALSE(fixture.session->noticePopupShown);
  fixture.signIn();
  watch();
  ASSERT_TRUE(waitUntil([&] { return shownPopup() != nullptr; }));
}

TEST_F(NoticePopup, ADashboardGoneBeforeThePopupLeavesTheCheckForLater) {
  NoticePopupWatch* first = watch(1s);
  ASSERT_TRUE(waitUntil([&] {
    return !fixture.panel.requestsTo(QStringLiteral("/api/v1/user/notice/fetch")).empty();
  }));
  spinFor(300ms);
  delete first;
  spinFor(1200ms);
  EXPECT_FALSE(shownPopup());
  EXPECT_FALSE(fixture.session->noticePopupShown);
}

TEST_F(NoticePopup, WithoutATaggedNoticeTheCheckEndsForTheRun) {
  fixture.panel.script(Json::array({{{"method", "GET"},
                                     {"path", "/api/v1/user/notice/fetch"},
                                     {"json", {{"data", Json::parse(R"([{"show": 1}])")}}}}}));
  watch();
  ASSERT_TRUE(waitUntil([&] { return fixture.session->noticePopupShown; }));
  EXPECT_FALSE(shownPopup());
}

}  // namespace
