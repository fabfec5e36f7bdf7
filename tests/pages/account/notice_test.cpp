#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "account_fixture.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_route.h"
#include "controls/rich_content_view.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/account/notice_card.h"
#include "pages/account/notice_center_page.h"
#include "pages/account/notice_records.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_error.h"
#include "pull_down.h"
#include "shown_widgets.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The value of show alone decides, and the tags play no part. The number 1 and true make a notice
// visible; 0, false, null and the string "1" hide it.
TEST(NoticeRecords, VisibleNoticesFollowShow) {
  struct Case {
    const char* notice;
    bool visible;
  };
  // The string "1" appears with string tags, so the next row repeats those tags with the number 1:
  // that one is visible, which pins the refusal on show. The last row is an array with no show
  // field at all.
  const std::vector<Case> cases = {{R"({"show": 1, "tags": ["弹窗"]})", true},
                                   {R"({"show": true, "tags": ["OpenClash"]})", true},
                                   {R"({"show": true})", true},
                                   {R"({"show": true, "tags": null})", true},
                                   {R"({"show": true, "tags": ["弹窗 "]})", true},
                                   {R"({"show": 0, "tags": ["弹窗"]})", false},
                                   {R"({"show": false, "tags": ["弹窗"]})", false},
                                   {R"({"show": null, "tags": ["弹窗"]})", false},
                                   {R"({"show": "1", "tags": "弹窗"})", false},
                                   {R"({"show": 1, "tags": "弹窗"})", true},
                                   {R"([1])", false}};
  for (const Case& c : cases) {
    const Json notice = Json::parse(c.notice);
    EXPECT_EQ(isVisibleNotice(notice), c.visible) << c.notice;
  }
}

// A text value and a number far too large for a timestamp both give no date, rather than an error
// or a wrapped value.
TEST(NoticeRecords, DatesOutsideTheTimeRangeReadAsAbsent) {
  EXPECT_FALSE(noticeDate(Json::parse(R"({"created_at": "soon"})")));
  EXPECT_FALSE(noticeDate(Json::parse(R"({"created_at": 1e300})")));
}

// The notice centre over a scripted fetch and a clock the test moves.
class NoticeCentre : public testing::Test {
 protected:
  // Each fetch takes the next queued answer, so a test must queue one for every fetch it expects;
  // takeFirst needs a list that is not empty. A queued JSON string is thrown as a PanelError, and
  // other JSON is returned as the panel's reply.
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
  // Counted in milliseconds. The state reads it through the lambda on each call, so adding to it
  // moves time forward at once.
  qint64 clock = 10'000;
  int fetches = 0;
};

// The first load starts at 10000. At 11999 a second is refused without a fetch, and at 12000 it
// goes through. The refused try must not restart the wait, or the load at 12000 would be refused
// too.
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
  // A fresh list starts with its cards closed, since index 0 now stands for another notice.
  EXPECT_FALSE(state.isExpanded(0));
}

// A failed load sets the error text while the earlier notice stays in the state. The next success
// clears the error and closes the card opened before.
TEST_F(NoticeCentre, AFailureReplacesTheListUntilTheNextSuccess) {
  answers = {Json::parse(R"([{"title": "a", "show": 1}])"), Json("Failed to get notice info"),
             Json::parse(R"([{"title": "a", "show": 1}])")};
  NoticeCenterState state(services());
  await(state.load());
  state.toggle(0);
  clock += 2000;
  bool listStayedDuringLoad = false;
  // Sampled inside the signal because the refreshing phase is over once the awaited load returns.
  // Each signal sent during the refresh overwrites the flag, so the last one counts.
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
  // Searches the cards on screen at each call, so the checks after the toggle don't rely on the
  // page keeping the same card objects.
  const auto cardTitled = [&](const char* title) -> NoticeCard* {
    for (NoticeCard* card : shownIn<NoticeCard>(page))
      if (card->findChild<OverflowTooltipText*>(QStringLiteral("noticeTitle"))->fullText() ==
          QLatin1String(title))
        return card;
    return nullptr;
  };
  ASSERT_EQ(shownIn<NoticeCard>(page).size(), 2);
  EXPECT_FALSE(cardTitled("Hidden draft"));
  NoticeCard* first = cardTitled("Scheduled maintenance");
  // A title with room to spare shows whole, without a tooltip.
  auto* title = first->findChild<OverflowTooltipText*>(QStringLiteral("noticeTitle"));
  EXPECT_EQ(title->text(), QStringLiteral("Scheduled maintenance"));
  EXPECT_FALSE(title->overflows());
  EXPECT_EQ(shownIn<QWidget>(first, QStringLiteral("clickToViewDetails")).size(), 1);
  EXPECT_TRUE(shownIn<RichContentView>(first).isEmpty());
  // Emits the card's signal directly in place of a click, then lets the page handle any events it
  // has queued.
  emit first->toggled();
  QCoreApplication::processEvents();
  ASSERT_EQ(shownIn<NoticeCard>(page).size(), 2);
  EXPECT_EQ(shownIn<RichContentView>(cardTitled("Scheduled maintenance")).size(), 1);
  EXPECT_TRUE(shownIn<RichContentView>(cardTitled("New nodes in Frankfurt")).isEmpty());
  // The page's first load began less than two seconds earlier, so this click is refused with a
  // message.
  page->findChild<QToolButton*>(QStringLiteral("refresh"))->click();
  EXPECT_EQ(fixture.shownMessage(), QStringLiteral("Do not refresh frequently"));
}

// Pulling the list down loads the notices again, 2 s after the last load began.
TEST(NoticeCentrePage, PullingTheListDownLoadsAgain) {
  AccountFixture fixture;
  fixture.signIn();
  auto* page = new NoticeCenterPage(*fixture.client, *fixture.overlay, SheetType::page);
  fixture.show(page);
  ASSERT_TRUE(waitUntil([&] { return !page->state().isLoading(); }));
  spinFor(2100ms);
  const QString path = QStringLiteral("/api/v1/user/notice/fetch");
  // Exactly one request so far shows that waiting alone loads nothing, so the second one must come
  // from the pull.
  ASSERT_EQ(fixture.panel.requestsTo(path).size(), 1u);
  auto* list = page->findChild<QScrollArea*>(QStringLiteral("noticeList"));
  ASSERT_NE(list, nullptr);
  pullDown(*list);
  EXPECT_TRUE(waitUntil([&] { return fixture.panel.requestsTo(path).size() == 2u; }));
  EXPECT_TRUE(waitUntil([&] { return !page->state().isRefreshing(); }));
  EXPECT_EQ(shownIn<NoticeCard>(page).size(), 2);
}

}  // namespace
