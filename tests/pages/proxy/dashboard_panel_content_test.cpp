/*
 * Covers what the panel brings to the dashboard: the banner carousel, the choice and scrolling of
 * a notice, its popup, and the daily check-in prompt. CarouselPager takes the time as an argument
 * and is tested without waiting, while DashboardPrompts runs as a coroutine with its waits cut to
 * milliseconds. PromptsProbe supplies the services and keeps the noticeDone and checkInDone flags
 * from one dashboard to the next, so several starts on one probe act as one run. The helpers
 * notice() and answerWith() feed both the banner and the prompts. The last test renders the
 * widgets and can save the pictures.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoroTimer>
#include <QMap>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "base/settle_signal.h"
#include "controls/banner_carousel.h"
#include "controls/banner_image.h"
#include "controls/carousel_dots.h"
#include "controls/carousel_pager.h"
#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "pages/proxy/check_in_action.h"
#include "pages/proxy/check_in_card.h"
#include "pages/proxy/dashboard_prompts.h"
#include "pages/proxy/marquee_text.h"
#include "pages/proxy/notice_banner.h"
#include "pages/proxy/notice_popup_dialog.h"
#include "pages/proxy/panel_notice.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// The parameters show and tags are raw Json because the tests pass true as well as 1, and tags of
// the wrong shape. The double blank in the content gives the plain-text step something to
// collapse.
Json notice(const char* title, Json show, Json tags, double createdAt) {
  return Json{{"title", title},
              {"content", std::string("<p>") + title + "  text</p>"},
              {"show", show},
              {"tags", tags},
              {"created_at", createdAt}};
}

// Taken by value, so the coroutine owns the notices across its wait even though callers pass a
// temporary.
QCoro::Task<Json> answerWith(Json notices) {
  co_await QCoro::sleepFor(10ms);
  co_return notices;
}

}  // namespace

TEST(CarouselPagerTest, OneItemStaysAndSeveralAdvanceEveryFourSecondsAroundTheEnd) {
  CarouselPager one(1, 0);
  EXPECT_FALSE(one.loops());
  EXPECT_FALSE(one.nextAdvanceAt());
  EXPECT_FALSE(one.advanceIfDue(100000));
  EXPECT_EQ(one.pageAfter(1), 0);

  // Created at 1000, so the first advance is due at 1000 + 4000 = 5000, and 4999 is too early.
  // Each advance starts a new wait: 5000, 9000 and 13000 lead to pages 1, 2 and back to 0.
  CarouselPager three(3, 1000);
  EXPECT_TRUE(three.loops());
  EXPECT_EQ(three.nextAdvanceAt(), 5000);
  EXPECT_FALSE(three.advanceIfDue(4999));
  EXPECT_TRUE(three.advanceIfDue(5000));
  EXPECT_EQ(three.current(), 1);
  EXPECT_TRUE(three.advanceIfDue(9000));
  EXPECT_TRUE(three.advanceIfDue(13000));
  EXPECT_EQ(three.current(), 0);
  EXPECT_EQ(three.pageAfter(-1), 2);
}

TEST(CarouselPagerTest, TouchPausesAndASwipeRestartsTheWait) {
  CarouselPager pager(2, 0);
  // A touch removes the due time altogether. Letting go at 10000 starts a full wait, due at 14000,
  // not the rest of the old one. The swipe at 12000 moves it again to 16000, so nothing happens at
  // 14000.
  pager.setTouched(true, 3000);
  EXPECT_FALSE(pager.nextAdvanceAt());
  EXPECT_FALSE(pager.advanceIfDue(10000));
  pager.setTouched(false, 10000);
  EXPECT_EQ(pager.nextAdvanceAt(), 14000);
  pager.moveTo(1, 12000);
  EXPECT_EQ(pager.nextAdvanceAt(), 16000);
  EXPECT_FALSE(pager.advanceIfDue(14000));
}

TEST(BannerCarouselTest, HeightDotsAndAutomaticAdvanceFollowTheItems) {
  EXPECT_EQ(BannerCarousel::bannerHeightFor(399), 130);
  EXPECT_EQ(BannerCarousel::bannerHeightFor(400), 180);
  // The clock stands still at 0, which makes the first advance due at exactly 4000.
  const BannerCarousel::Services services{[](QString) {}, [] { return qint64(0); }};
  BannerCarousel one({CarouselItem{}}, 800, services);
  EXPECT_EQ(one.dots(), nullptr);
  EXPECT_FALSE(one.pager().nextAdvanceAt());
  BannerCarousel two({CarouselItem{}, CarouselItem{}}, 800, services);
  ASSERT_NE(two.dots(), nullptr);
  EXPECT_EQ(two.pager().nextAdvanceAt(), 4000);
}

TEST(BannerImageTest, AnAddressOutsideTheWebFailsInABoxOfTheHeight) {
  for (const char* address : {"file:///etc/passwd", "", "javascript:alert(1)"}) {
    BannerImage image(QString::fromLatin1(address), 130);
    // Checked straight after construction, with no event loop turn: such an address fails at once,
    // and the box keeps its height all the same.
    EXPECT_EQ(image.state(), BannerImage::State::failed) << address;
    EXPECT_EQ(image.height(), 130);
  }
}

TEST(PanelNoticeTest, TheNewestShownAndTaggedNoticeIsChosen) {
  // By date the order would be hidden (90), untagged (80), popup (50), string tag (40), old (10).
  // The first is not shown and the second has no matching tag, so "popup" wins for the banner.
  // "string tag" is out as well, because its tag is not in a list.
  const Json notices = Json::array({
      notice("old", true, Json::array({"OpenClash"}), 10),
      notice("hidden", false, Json::array({"OpenClash"}), 90),
      notice("untagged", 1, Json::array({"news"}), 80),
      notice("popup", 1, Json::array({"弹窗"}), 50),
      notice("string tag", true, "OpenClash", 40),
  });
  const auto chosen = dashboardNotice(notices);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->title, QStringLiteral("popup"));
  EXPECT_EQ(noticeBannerText(*chosen), QStringLiteral("popup text"));
  // A show value of 0 hides a notice just as false does, and an answer that is not a list yields
  // no notice instead of an error.
  EXPECT_FALSE(dashboardNotice(Json::array({notice("x", 0, Json::array({"OpenClash"}), 1)})));
  EXPECT_FALSE(dashboardNotice(Json::object()));
  // The popup takes the first in the panel's order.
  EXPECT_EQ(popupNotice(notices)->title, QStringLiteral("old"));
}

// Only a list of tags counts, and a tag matches as a whole element.
TEST(PanelNoticeTest, ATagMatchesOnlyAsAWholeElementOfAList) {
  struct Case {
    Json tags;
    bool chosen;
  };
  // A longer word, a trailing blank and different capitals all fail to match. Null tags and a
  // number inside the list must simply not match, without throwing.
  const Case cases[] = {
      {Json::array({"news", "OpenClash"}), true},
      {Json::array({"弹窗"}), true},
      {Json::array({"OpenClash-beta"}), false},
      {Json::array({"弹窗 "}), false},
      {Json::array({"openclash"}), false},
      {"OpenClash", false},
      {nullptr, false},
      {Json::array({1}), false},
  };
  for (const Case& c : cases) {
    const Json notices = Json::array({notice("n", true, c.tags, 1)});
    EXPECT_EQ(popupNotice(notices).has_value(), c.chosen) << c.tags.dump();
    EXPECT_EQ(dashboardNotice(notices).has_value(), c.chosen) << c.tags.dump();
  }
}

// The banner scrolls what a notice reads as: Markdown without its marks, HTML without its tags.
TEST(PanelNoticeTest, TheBannerLineIsPlainText) {
  // Markdown marks go, a link leaves its text and an emoji code becomes the character. In HTML the
  // tags go and line breaks turn into single blanks, but an entity such as &amp; stays as written.
  // Content with nothing but tags and blanks gives an empty line.
  const std::pair<const char*, const char*> cases[] = {
      {"## Maintenance window\n\nThe **Tokyo** nodes & [more](https://x.test) :warning:",
       "Maintenance window The Tokyo nodes & more ⚠️"},
      {"<p>Line &amp; one</p>\n<p>two</p>", "Line &amp; one two"},
      {"  plain   words  ", "plain words"},
      {"<p> </p>", ""},
  };
  for (const auto& [content, line] : cases)
    EXPECT_EQ(noticeBannerText(PanelNotice{{}, QString::fromUtf8(content)}),
              QString::fromUtf8(line))
        << content;
}

TEST(MarqueeTextTest, PeriodBoundsAndSeamlessLoop) {
  // 2000 pixels take 70000 ms, or 35 ms a pixel. At that speed 148 pixels would take 5180 ms,
  // which is raised to 45000, and 6048 pixels would take 211680 ms, which is cut to 180000.
  EXPECT_EQ(marqueePeriodMs(100 + 48), 45000);
  EXPECT_EQ(marqueePeriodMs(6000 + 48), 180000);
  EXPECT_EQ(marqueePeriodMs(2000), 70000);
  MarqueeText text;
  text.setText(QStringLiteral("A notice"));
  EXPECT_EQ(text.rowStart(), 0);
  // The row has to travel one text width plus the gap. At offset 1, the end of a round, the second
  // copy then stands at 0, so jumping back to offset 0 cannot be seen.
  text.setTravelDistance(text.textWidth() + MarqueeText::gap);
  text.setOffset(1);
  // The second copy starts where the first did.
  EXPECT_DOUBLE_EQ(text.rowStart() + text.textWidth() + MarqueeText::gap, 0);
}

TEST(NoticeBannerTest, ANoticeScrollsAndNoneLeavesAnEmptyBox) {
  int opened = 0;
  NoticeBanner shown(
      [] {
        return answerWith(Json::array({notice("hello", true, Json::array({"OpenClash"}), 1)}));
      },
      [&opened] { ++opened; });
  // The answer takes 10 ms, so right after construction the banner is still loading.
  EXPECT_TRUE(shown.loading());
  shown.show();
  ASSERT_TRUE(waitUntil([&] { return shown.scroll().state() == QAbstractAnimation::Running; }));
  EXPECT_EQ(shown.text(), QStringLiteral("hello text"));
  EXPECT_GT(shown.height(), 0);
  EXPECT_EQ(shown.scroll().duration(),
            marqueePeriodMs(shown.marquee()->textWidth() + MarqueeText::gap));
  spinFor(50ms);
  // Losing focus pauses the scroll, and its time must not move during the 100 ms spent waiting.
  // After activation it goes on from the same place: the lower bound catches a restart from 0, the
  // upper one a jump by the time spent paused.
  shown.handleAppStateChange(Qt::ApplicationInactive);
  const int position = shown.scroll().currentTime();
  EXPECT_EQ(shown.scroll().state(), QAbstractAnimation::Paused);
  spinFor(100ms);
  EXPECT_EQ(shown.scroll().currentTime(), position);
  shown.handleAppStateChange(Qt::ApplicationHidden);
  shown.handleAppStateChange(Qt::ApplicationActive);
  EXPECT_EQ(shown.scroll().state(), QAbstractAnimation::Running);
  EXPECT_GE(shown.scroll().currentTime(), position);
  EXPECT_LT(shown.scroll().currentTime(), position + 100);

  NoticeBanner empty([] { return answerWith(Json::array()); }, [] {});
  empty.show();
  ASSERT_TRUE(waitUntil([&] { return !empty.loading(); }));
  // Without a notice the banner takes up no height and its animation is never started.
  EXPECT_EQ(empty.height(), 0);
  EXPECT_EQ(empty.scroll().state(), QAbstractAnimation::Stopped);
}

TEST(NoticePopupDialogTest, SizeFollowsTheWindow) {
  // Each side may take 80 % of the window: 600 × 500 gives 480 × 400. The width stops at 800,
  // where 80 % of 1200 would be 960.
  EXPECT_EQ(NoticePopupDialog::maximumFor(QSize(600, 500)), QSize(480, 400));
  EXPECT_EQ(NoticePopupDialog::maximumFor(QSize(1200, 900)).width(), 800);
  NoticePopupDialog dialog(QStringLiteral("Title"), QStringLiteral("Word"), QSize(600, 500));
  EXPECT_LE(dialog.sizeHint().width(), 480);
  EXPECT_LE(dialog.sizeHint().height(), 400);
}

namespace {

// Fixes today as 2025-05-06, the day the stored check-in dates are compared with.
const QDateTime kNow(QDate(2025, 5, 6), QTime(9, 30));

// A negative number of seconds gives a plan that has already ended.
SubscribeInfo endingIn(qint64 seconds) {
  SubscribeInfo info;
  info.expiredAt = kNow.toSecsSinceEpoch() + seconds;
  return info;
}

// The dashboard's prompts over a scripted panel, account and preference store.
struct PromptsProbe {
  int fetches = 0;
  Json notices = Json::array({notice("first", true, Json::array({"OpenClash"}), 1),
                              notice("newer", 1, Json::array({"弹窗"}), 9)});
  QStringList shownNotices;
  QStringList checkInKeys;
  bool offered = true;
  bool configFails = false;
  std::optional<SubscribeInfo> subscription = endingIn(24 * 3600);
  QString email = QStringLiteral("a@b.test");
  QMap<QString, QString> stored;
  bool noticeDone = false;
  bool checkInDone = false;
  int overs = 0;

  // The services capture this probe and refer to its two flags, so every dashboard made from it
  // shares them, and the probe must outlive them all.
  std::unique_ptr<DashboardPrompts> make() {
    DashboardPrompts::Timing timing{10ms, 10ms, 20ms, 200ms};
    return std::make_unique<DashboardPrompts>(
        DashboardPrompts::Services{[this]() -> QCoro::Task<bool> { return configAnswer(); },
                                   [this] {
                                     ++fetches;
                                     return answerWith(notices);
                                   },
                                   [this](const PanelNotice& n) -> QCoro::Task<> {
                                     // Finishes at once, as if the popup had been closed
                                     // immediately. A test that needs it to stay open replaces
                                     // this service.
                                     shownNotices << n.title;
                                     co_return;
                                   },
                                   [this] { return subscription; }, [this] { return email; },
                                   [this](const QString& key) -> std::optional<QString> {
                                     if (!stored.contains(key)) return std::nullopt;
                                     return stored.value(key);
                                   },
                                   [] { return kNow; },
                                   [this](const QString& key) -> QCoro::Task<> {
                                     checkInKeys << key;
                                     co_return;
                                   },
                                   noticeDone, checkInDone, [this] { ++overs; }},
        timing);
  }

  QCoro::Task<bool> configAnswer() {
    co_await QCoro::sleepFor(5ms);
    if (configFails) throw std::runtime_error("no configuration");
    co_return offered;
  }

  // Starts a dashboard's prompts and lets every wait run out.
  void runOnce() {
    auto prompts = make();
    auto start = prompts->start();
    // The four timings add up to 240 ms and the two delayed answers to 15 ms, so 400 ms cover a
    // complete run. The prompts are destroyed on return, but the probe's flags remain.
    spinFor(400ms);
  }
};

}  // namespace

TEST(DashboardPromptsTest, TheFirstTaggedNoticePopsUpOncePerRunAndNoneAfterRemoval) {
  PromptsProbe removed;
  auto gone = removed.make();
  auto start = gone->start();
  // Removed while start() is still waiting, with its task object alive. The waiting coroutine must
  // then stop before it fetches, shows or marks anything.
  gone.reset();
  spinFor(200ms);
  EXPECT_EQ(removed.fetches, 0);
  EXPECT_TRUE(removed.shownNotices.isEmpty());
  EXPECT_FALSE(removed.noticeDone);

  PromptsProbe run;
  run.runOnce();
  // The popup follows the list's order, so "first" appears although "newer" has the later date.
  // The second run shows nothing because noticeDone is already set.
  EXPECT_EQ(run.shownNotices, QStringList{"first"});
  run.runOnce();
  EXPECT_EQ(run.shownNotices.size(), 1);
  // Signing out clears the session's flags: the next sign-in offers it again.
  run.noticeDone = false;
  run.runOnce();
  EXPECT_EQ(run.shownNotices.size(), 2);

  PromptsProbe untagged;
  untagged.notices = Json::array({notice("plain", true, nullptr, 1)});
  untagged.runOnce();
  EXPECT_TRUE(untagged.shownNotices.isEmpty());
  // A run that finds no tagged notice is finished with the notice too, so the flag is set although
  // nothing was shown.
  EXPECT_TRUE(untagged.noticeDone);
}

// The check-in comes once a day per account, only with a valid plan and when offered.
TEST(DashboardPromptsTest, CheckInFollowsTheStoredDateThePlanAndTheConfiguration) {
  struct Case {
    const char* name;
    std::function<void(PromptsProbe&)> arrange;
    bool shown;
  };
  const QString key = QStringLiteral("checkin_last_shown_date_a@b.test");
  // Only a date stored under this account's key and equal to today blocks the dialog; yesterday's
  // date or another account's does not. A missing end date is treated like an ended plan: no
  // check-in.
  const Case cases[] = {
      {"no stored date", [](PromptsProbe&) {}, true},
      {"checked in today",
       [&](PromptsProbe& p) { p.stored.insert(key, QStringLiteral("2025-05-06")); }, false},
      {"checked in yesterday",
       [&](PromptsProbe& p) { p.stored.insert(key, QStringLiteral("2025-05-05")); }, true},
      {"another account checked in today",
       [](PromptsProbe& p) {
         p.stored.insert(QStringLiteral("checkin_last_shown_date_c@d.test"),
                         QStringLiteral("2025-05-06"));
       },
       true},
      {"plan ended", [](PromptsProbe& p) { p.subscription = endingIn(-1); }, false},
      {"no end date", [](PromptsProbe& p) { p.subscription = SubscribeInfo{}; }, false},
      {"no subscription", [](PromptsProbe& p) { p.subscription.reset(); }, false},
      {"not offered", [](PromptsProbe& p) { p.offered = false; }, false},
  };
  for (const Case& c : cases) {
    PromptsProbe probe;
    c.arrange(probe);
    probe.runOnce();
    EXPECT_EQ(probe.checkInKeys, c.shown ? QStringList{key} : QStringList()) << c.name;
    // A decision against the dialog counts as done as well, so the second start below has nothing
    // left to show in either case.
    EXPECT_TRUE(probe.checkInDone) << c.name;
    probe.runOnce();
    EXPECT_EQ(probe.checkInKeys.size(), c.shown ? 1 : 0) << c.name << ", second start";
  }

  PromptsProbe noEmail;
  // With no email the key has no account suffix.
  noEmail.email.clear();
  noEmail.runOnce();
  EXPECT_EQ(noEmail.checkInKeys, QStringList{"checkin_last_shown_date"});

  PromptsProbe failing;
  failing.configFails = true;
  failing.runOnce();
  EXPECT_TRUE(failing.checkInKeys.isEmpty());
  // A failed configuration request decides nothing: both flags stay clear, so they do not hold
  // back a later start.
  EXPECT_FALSE(failing.checkInDone);
  EXPECT_FALSE(failing.noticeDone);
}

TEST(DashboardPromptsTest, CheckInWaitsForASubscriptionThatArrivesLate) {
  PromptsProbe probe;
  probe.subscription.reset();
  auto prompts = probe.make();
  auto start = prompts->start();
  // A missing subscription counts as a refusal only after the longest wait. At 60 ms the question
  // is still open, and subscriptionChanged() makes the prompts look again.
  spinFor(60ms);
  EXPECT_FALSE(probe.checkInDone);
  probe.subscription = endingIn(3600);
  prompts->subscriptionChanged();
  EXPECT_TRUE(waitUntil([&] { return probe.checkInKeys.size() == 1; }));
}

// The check-in waits for the notice: while the popup is open it does not come (its own 0.8 s
// are long past); it comes once the popup closes, and at once when there is no notice to show.
TEST(DashboardPromptsTest, TheCheckInComesOnlyAfterTheNoticePopupCloses) {
  for (const bool withNotice : {true, false}) {
    PromptsProbe probe;
    if (!withNotice) probe.notices = Json::array();
    SettleSignal popupClosed;
    bool popupOpen = false;
    DashboardPrompts::Timing timing{10ms, 10ms, 20ms, 200ms};
    // The prompts made here are never started; they serve only to hand over a copy of the services
    // and are gone after this line. The copy still works on the probe, and replacing one member
    // below changes just that step.
    DashboardPrompts::Services services = probe.make()->services();
    services.showNotice = [&](const PanelNotice&) -> QCoro::Task<> {
      popupOpen = true;
      co_await popupClosed.wait();
      popupOpen = false;
    };
    DashboardPrompts prompts(services, timing);
    auto start = prompts.start();
    if (withNotice) {
      ASSERT_TRUE(waitUntil([&] { return popupOpen; }));
      // Longer than all four timings together, so only the open popup can be holding the check-in
      // back.
      spinFor(300ms);
      EXPECT_TRUE(probe.checkInKeys.isEmpty());
      popupClosed.settle();
    }
    EXPECT_TRUE(waitUntil([&] { return probe.checkInKeys.size() == 1; })) << withNotice;
    EXPECT_TRUE(probe.checkInDone);
  }
}

// Whoever waits for the prompts to be over (the notices of what start-up kept aside) hears of it
// once the check-in dialog has closed too, and at once when this run's prompts are done.
TEST(DashboardPromptsTest, TheyAreOverOnceTheCheckInClosesOrWhenNothingIsDue) {
  PromptsProbe probe;
  SettleSignal checkInClosed;
  DashboardPrompts::Timing timing{10ms, 10ms, 20ms, 200ms};
  DashboardPrompts::Services services = probe.make()->services();
  services.showCheckIn = [&](const QString& key) -> QCoro::Task<> {
    probe.checkInKeys << key;
    co_await checkInClosed.wait();
  };
  DashboardPrompts prompts(services, timing);
  auto start = prompts.start();
  ASSERT_TRUE(waitUntil([&] { return probe.checkInKeys.size() == 1; }));
  // The check-in dialog is open, so the prompts must not report that they are over yet.
  spinFor(100ms);
  EXPECT_EQ(probe.overs, 0);
  checkInClosed.settle();
  EXPECT_TRUE(waitUntil([&] { return probe.overs == 1; }));

  probe.runOnce();  // both were shown this run
  EXPECT_EQ(probe.overs, 2);
  PromptsProbe failing;
  // A failed configuration request ends the prompts too, so whoever waits for them is still told,
  // once.
  failing.configFails = true;
  failing.runOnce();
  EXPECT_EQ(failing.overs, 1);
}

// Renders the notice banner over the popup and the check-in dialog after a failed try; with
// QUORVANE_SCREENSHOT_DIR set the pictures are kept there (docs/dashboard-notice.png,
// docs/dashboard-check-in.png).
TEST(DashboardPanelContentTest, RendersTheNoticeAndTheCheckIn) {
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  QWidget scene;
  scene.setObjectName(QStringLiteral("screenshot"));
  scene.resize(640, 560);
  auto* banner = new NoticeBanner(
      [] {
        return answerWith(Json::array({notice("Maintenance tonight from 23:00 to 23:30", true,
                                              Json::array({"OpenClash"}), 1)}));
      },
      [] {}, &scene);
  banner->setGeometry(12, 8, 616, 40);
  const QString content = QStringLiteral(
      "# Scheduled maintenance\n\nThe **Tokyo** and *Singapore* nodes restart tonight.\n\n"
      "- Downtime: about 30 minutes\n- Your plan is extended by one day\n\n"
      "> Thank you for your patience.\n\nDetails: https://status.example.test");
  // Both widgets are children of scene, which deletes them and includes them in its grab.
  auto* popup =
      new NoticePopupDialog(QStringLiteral("Maintenance"), content, QSize(640, 560), &scene);
  popup->setGeometry(QRect(QPoint(64, 64), popup->sizeHint()));
  scene.show();
  // The banner has no height until its notice has arrived, so a height above 0 means there is text
  // to draw.
  ASSERT_TRUE(waitUntil([&] { return banner->height() > 0; }));
  spinFor(100ms);
  const QImage noticeShot = scene.grab().toImage();
  EXPECT_FALSE(noticeShot.isNull());

  CheckInAction::Services services;
  // The co_await makes this lambda a coroutine, so the exception is kept in the task and thrown
  // where it is awaited, not at the call. This is how the card gets to show a failed try.
  services.dailyCheckIn = []() -> QCoro::Task<QString> {
    co_await QCoro::sleepFor(10ms);
    throw std::runtime_error("Already checked in today");
  };
  services.storePreference = [](QString, QString) {};
  CheckInCard card(new CheckInAction(CheckInAction::keyFor(std::nullopt), services), 1000);
  card.show();
  card.findChild<QAbstractButton*>(QStringLiteral("checkInSubmit"))->click();
  ASSERT_TRUE(waitUntil(
      [&] { return card.findChild<QWidget*>(QStringLiteral("checkInResult"))->isVisible(); }));
  // The result box has just appeared, so the card is fitted to its content again before the
  // picture is taken.
  card.adjustSize();
  const QImage checkInShot = card.grab().toImage();
  const QString directory = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
  // An unset variable reads as an empty string and nothing is written. The directory has to exist
  // already, since QImage::save() does not create it.
  if (!directory.isEmpty()) {
    noticeShot.save(directory + QStringLiteral("/dashboard-notice.png"));
    checkInShot.save(directory + QStringLiteral("/dashboard-check-in.png"));
  }
}
