#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEvent>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include "controls/group_tab_chip.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/stack_slide.h"
#include "core/app_latency_inputs.h"
#include "model/groups_view.h"
#include "pages/proxy/delay_display.h"
#include "pages/proxy/group_selector_sheet.h"
#include "pages/proxy/node_selection_card.h"
#include "pages/proxy/node_sheet.h"
#include "pages/proxy/proxies_view.h"
#include "pages/proxy/proxy_card_actions.h"
#include "pages/proxy/proxy_card_delegate.h"
#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_grid_view.h"
#include "pages/proxy/proxy_group_tab_view.h"
#include "pages/proxy/selected_proxy_row_offset.h"
#include "proxy_pages_fixture.h"

namespace {

QStringList names(const QList<Proxy>& proxies) {
  QStringList list;
  for (const Proxy& proxy : proxies) list.append(proxy.name);
  return list;
}

TEST(ProxyGrid, ColumnsFollowTheContentWidthAndLayout) {
  // At 1200 the tight and the loose layout both give two columns. At 500 the layout decides, with
  // one column less for each step from tight through standard to loose.
  EXPECT_EQ(proxiesColumnsFor(1200, ProxiesLayout::tight), 2);
  EXPECT_EQ(proxiesColumnsFor(1200, ProxiesLayout::loose), 2);
  EXPECT_EQ(proxiesColumnsFor(500, ProxiesLayout::tight), 3);
  EXPECT_EQ(proxiesColumnsFor(500, ProxiesLayout::standard), 2);
  EXPECT_EQ(proxiesColumnsFor(500, ProxiesLayout::loose), 1);

  ProxyGridModel model;
  model.setGroup(group("G", GroupType::Selector, {"a", "b", "c", "d"}), Mode::rule);
  ProxyGridView view;
  view.setModel(&model);
  // The grid has a margin of 16 on the left and at the top, so the first card starts at (16, 16)
  // whatever the number of columns.
  view.resize(416, 400);
  view.setGrid(3, 50);
  view.show();
  const QRect first = view.visualRect(model.index(0));
  const QRect third = view.visualRect(model.index(2));
  const QRect fourth = view.visualRect(model.index(3));
  EXPECT_EQ(first.topLeft(), QPoint(16, 16));
  EXPECT_EQ(third.top(), first.top());
  EXPECT_EQ(fourth.left(), first.left());
  // QRect::bottom() is the last row of pixels inside the card, hence the 1; the 8 is the gap
  // between rows. The first card ends at 65 and the fourth starts at 74.
  EXPECT_EQ(fourth.top(), first.bottom() + 1 + 8);
  EXPECT_EQ(view.indexAt(fourth.center()).row(), 3);
  // A point in the gap between two cards belongs to neither, so it must give an invalid index
  // rather than the nearest card.
  EXPECT_FALSE(view.indexAt(QPoint(first.right() + 4, first.center().y())).isValid());
  // Four cards in three columns make two rows: 16 above, 100 of cards, one gap of 8 and 96 left
  // free below, 220 in all.
  EXPECT_EQ(view.contentHeight(), 16 + 2 * 50 + 8 + 96);
}

TEST(ProxyGrid, AssistiveTechnologyReadsEveryCardWhereItIsDrawn) {
  ProxyGridModel model;
  model.setGroup(group("G", GroupType::Selector, {"Tokyo", "Osaka", "Paris"}), Mode::rule);
  // The delays are kept per test URL, and the last field names the URL whose delays the cards
  // show. Both have to match for Osaka's 120 to reach its description.
  model.setInputs(ProxyGridInputs{{},
                                  {},
                                  {{QStringLiteral("https://t.example/"), {{"Osaka", 120}}}},
                                  QStringLiteral("https://t.example/")});
  model.setSelection(QStringLiteral("Osaka"), std::nullopt);
  ProxyGridView view;
  view.setModel(&model);
  // With a height of 60 the first row, from 16 to 66, is partly in view, while the second starts
  // at 74 and lies wholly below.
  view.resize(416, 60);
  view.setGrid(2, 50);
  view.show();

  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::List);
  ASSERT_EQ(grid->childCount(), 3);
  QAccessibleInterface* osaka = grid->child(1);
  EXPECT_EQ(osaka->text(QAccessible::Name), QStringLiteral("Osaka"));
  EXPECT_TRUE(osaka->text(QAccessible::Description).contains(QStringLiteral("ms")))
      << osaka->text(QAccessible::Description).toStdString();
  EXPECT_TRUE(osaka->state().selected);
  // Accessible rectangles are in screen coordinates, so the item's rectangle is mapped from the
  // viewport, which is the space visualRect uses.
  EXPECT_EQ(osaka->rect(),
            QRect(view.viewport()->mapToGlobal(view.visualRect(model.index(1)).topLeft()),
                  view.visualRect(model.index(1)).size()));
  // Looking a card up by position and by index must agree with child(1). The pointers are
  // compared, so the grid has to hand out the same interface object for the same card each time.
  EXPECT_EQ(grid->childAt(osaka->rect().center().x(), osaka->rect().center().y()), osaka);
  EXPECT_EQ(grid->indexOfChild(osaka), 1);
  // The third card, below the viewport, is not on screen.
  EXPECT_FALSE(grid->child(0)->state().invisible);
  EXPECT_TRUE(grid->child(2)->state().invisible);
}

TEST(ProxyGrid, GlobalModeHidesDirectAndRejectOnlyInTheGlobalGroup) {
  const Group global = group("GLOBAL", GroupType::Selector, {"DIRECT", "Tokyo", "REJECT"});
  const Group other = group("Proxy", GroupType::Selector, {"DIRECT", "Tokyo", "REJECT"});
  // The filter needs both the global mode and the GLOBAL group; each of the next two lines takes
  // away one of these conditions and expects the full list.
  EXPECT_EQ(names(gridProxies(global, Mode::global)), QStringList{"Tokyo"});
  EXPECT_EQ(names(gridProxies(global, Mode::rule)), (QStringList{"DIRECT", "Tokyo", "REJECT"}));
  EXPECT_EQ(names(gridProxies(other, Mode::global)), (QStringList{"DIRECT", "Tokyo", "REJECT"}));
}

TEST(ProxyGrid, DelayBoxShowsTheStoredValue) {
  // Four kinds of value are told apart: none offers a button to measure, 0 means that a
  // measurement is running, a negative number is a timeout, and a positive one is shown in
  // milliseconds.
  EXPECT_EQ(DelayDisplay::of(std::nullopt).kind, DelayDisplay::Kind::measureButton);
  EXPECT_EQ(DelayDisplay::of(0).kind, DelayDisplay::Kind::progress);
  const struct {
    int delay;
    const char* text;
    QColor color;
  } cases[] = {{-1, "Timeout", QColor(244, 67, 54)},
               {1, "1 ms", QColor(76, 175, 80)},
               {599, "599 ms", QColor(76, 175, 80)},
               {600, "600 ms", QColor(197, 127, 10)}};
  for (const auto& c : cases) {
    const DelayDisplay shown = DelayDisplay::of(c.delay);
    EXPECT_EQ(shown.text, c.text) << c.delay;
    EXPECT_EQ(shown.color, c.color) << c.delay;
  }
}

TEST(ProxyGrid, AChangedMemberUpdatesItsRowWithoutAReset) {
  ProxyGridModel model;
  model.setGroup(group("G", GroupType::Selector, {"a", "b"}), Mode::rule);
  int resets = 0;
  QList<int> changed;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(
      &model, &QAbstractItemModel::dataChanged,
      [&](const QModelIndex& from, const QModelIndex&) { changed.append(from.row()); });
  // The names and their order stay the same and only one type differs, so the model can report row
  // 1 alone. Keeping the reset away matters because a reset makes a view drop its current state.
  Group next = group("G", GroupType::Selector, {"a", "b"});
  next.all[1].type = QStringLiteral("Trojan");
  model.setGroup(next, Mode::rule);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(changed, QList<int>{1});
  // A different name in the list is a change of the rows themselves, and that does cause a reset.
  model.setGroup(group("G", GroupType::Selector, {"a", "c"}), Mode::rule);
  EXPECT_EQ(resets, 1);
}

// A delay result signals the rows that show it, each alone (so a view repaints those cards only):
// the proxy's own row and the row of a group that uses it; other results change nothing shown.
TEST(ProxyGrid, ADelayResultSignalsOnlyTheRowsThatShowIt) {
  const QString url = QStringLiteral("https://probe.example/");
  Group inner = group("Auto", GroupType::URLTest, {"b", "c"});
  // The row of the Auto group shows the delay of the proxy the group uses at the moment, which is
  // b.
  inner.now = QStringLiteral("b");
  ProxyGridModel model;
  Group shown = group("G", GroupType::Selector, {"a", "b", "Auto", "d"});
  shown.all[2].type = QStringLiteral("URLTest");
  model.setGroup(shown, Mode::rule);
  model.setInputs(ProxyGridInputs{{shown, inner}, {}, {}, url});
  QList<std::pair<int, int>> changed;
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     changed.append({from.row(), to.row()});
                   });
  DelayMap delays;
  // Clears the recorded signals first, so the list returned belongs to this one call. The map
  // keeps growing, and each call therefore differs from the last by the entries set since then.
  const auto result = [&](const char* name, int value) {
    changed.clear();
    delays[url][QString::fromUtf8(name)] = value;
    model.setDelays(delays);
    return changed;
  };
  // Rows 1 and 2 are neighbours but come as two signals, not as one range from 1 to 2.
  EXPECT_EQ(result("b", 80), (QList<std::pair<int, int>>{{1, 1}, {2, 2}}));
  EXPECT_EQ(model.delayOf(QStringLiteral("Auto")), 80);
  EXPECT_EQ(result("a", 40), (QList<std::pair<int, int>>{{0, 0}}));
  // The same value again changes nothing on screen, so no row is signalled.
  EXPECT_EQ(result("a", 40), (QList<std::pair<int, int>>{}));
  EXPECT_EQ(result("c", 10), (QList<std::pair<int, int>>{}));  // no card shows it
  // This entry is under another URL and goes in together with the next result. The card of d must
  // take 7 from the model's own URL, with a single signal.
  delays[QStringLiteral("https://other.example/")][QStringLiteral("d")] = 5;
  EXPECT_EQ(result("d", 7), (QList<std::pair<int, int>>{{3, 3}}));
  // A new map of many results is one signal for all rows.
  DelayMap many;
  // None of these names is in the grid. The new map lacks the earlier results of a, b and d, so
  // the cards do change, but the rows are covered by one range.
  for (int i = 0; i < 100; ++i) many[url][QStringLiteral("n%1").arg(i)] = i;
  changed.clear();
  model.setDelays(many);
  EXPECT_EQ(changed, (QList<std::pair<int, int>>{{0, 3}}));
}

TEST(ProxyGrid, TheSelectedRowOffsetCountsRowsAndTheGapsAboveThem) {
  const QList<Proxy> shown = group("G", GroupType::Selector, {"a", "b", "c", "d", "e", "f"}).all;
  const struct {
    std::optional<QString> selected;
    int columns;
    int offset;
  } cases[] = {{QStringLiteral("e"), 2, 2 * 50 + 8},
               {QStringLiteral("f"), 3, 50},
               {QStringLiteral("b"), 2, -8},
               {QStringLiteral("gone"), 2, -8},
               {std::nullopt, 1, -8}};
  for (const auto& c : cases)
    EXPECT_EQ(selectedProxyRowOffset(shown, c.selected, c.columns, 50), c.offset)
        << c.selected.value_or("none").toStdString();
}

// A grid of shrink cards in a small view, painted by the card delegate on a clock of the test's.
struct PaintedGrid {
  explicit PaintedGrid(const Group& shown, int height = 400) {
    model.setGroup(shown, Mode::rule);
    // The clock reads now through this pointer, so a test moves time by changing the member, and
    // the object has to stay where it was built.
    cards.setClock([this] { return now; });
    cards.setStyle(ProxyCardMetrics::of(view.font()), ProxyCardType::shrink, ColorScheme{});
    view.setItemDelegate(&cards);
    view.setModel(&model);
    view.resize(416, height);
    view.setGrid(3, cards.metrics().cardHeight(ProxyCardType::shrink));
    view.show();
    // Painted at once from now on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.viewport()->repaint();
  }

  // Adds to the delays set before, so the other cards keep theirs, and repaints at once so that
  // the delegate meets the new value at the current time of the test's clock.
  void setDelay(const char* proxy, int delay) {
    delays[url][QString::fromLatin1(proxy)] = delay;
    model.setInputs(ProxyGridInputs{{}, {}, delays, url});
    view.viewport()->repaint();
  }

  const QString url = QStringLiteral("https://t.example/");
  DelayMap delays;
  qint64 now = 1000;
  // The model and the delegate are declared before the view, so they are destroyed after it; the
  // view only points to them and must not outlive them.
  ProxyGridModel model;
  ProxyCardDelegate cards;
  ProxyGridView view;
};

// A type line cut with an ellipsis shows its whole text as the tooltip; one that fits shows none.
TEST(ProxyGrid, ACutTypeLineShowsItsWholeTextAsATooltip) {
  Group shown = group("G", GroupType::Selector, {"long", "short"});
  shown.all[0].type = QStringLiteral("A transport whose name is far too long for one card");
  shown.all[1].type = QStringLiteral("Socks5");
  PaintedGrid f(shown);
  const auto tooltipAt = [&](int row) {
    QToolTip::hideText();
    const QRect card = f.view.visualRect(f.model.index(row));
    // The point lies 4 pixels inside the type line's rectangle, taken from the layout for the same
    // card type that the delegate paints. It is in viewport coordinates, and the event also needs
    // it in global ones.
    const QPoint at =
        ProxyCardLayout::of(card, f.cards.metrics(), ProxyCardType::shrink).detail.topLeft() +
        QPoint(4, 4);
    QHelpEvent event(QEvent::ToolTip, at, f.view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.view.viewport(), &event);
    // A tooltip counts only when the view accepted the event and a tip is visible; in other cases
    // the empty string stands for none.
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tooltipAt(0), shown.all[0].type);
  EXPECT_EQ(tooltipAt(1), QString());
}

// A new delay of a card in view fades through (the old content out by half time, then the new
// one in) over 300 ms; a card that was out of view when its delay changed shows it at once.
TEST(ProxyGrid, TheDelayBoxFadesThroughToANewDelayOfACardInView) {
  PaintedGrid f(group("G", GroupType::Selector, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
                120);
  EXPECT_EQ(f.cards.fadeProgress(0), std::nullopt);
  f.setDelay("a", 80);
  // The fade begins with the repaint inside setDelay, at time 1000. Progress 0.0 is a running
  // fade, while nullopt means that there is none.
  EXPECT_EQ(f.cards.fadeProgress(0), 0.0);
  // Half of the 300 ms has passed, so the progress is exactly 0.5; the hand-driven clock is what
  // allows an exact comparison.
  f.now += 150;
  f.view.viewport()->repaint();
  EXPECT_EQ(f.cards.fadeProgress(0), 0.5);
  EXPECT_TRUE(f.cards.paintedFade());
  f.now += 150;
  f.view.viewport()->repaint();
  // At 300 ms the fade is already over: it is reported as none, not as progress 1.
  EXPECT_EQ(f.cards.fadeProgress(0), std::nullopt);
  EXPECT_FALSE(f.cards.paintedFade());

  const int last = f.model.rowCount() - 1;
  ASSERT_FALSE(f.view.viewport()->rect().intersects(f.view.visualRect(f.model.index(last))));
  // Scrolls to the last card and back so that it has been painted once with its old content. The
  // missing fade at the end is then due to the card being out of view when its delay changed, not
  // to its never having been drawn.
  f.view.scrollTo(f.model.index(last));
  f.view.viewport()->repaint();
  f.view.scrollTo(f.model.index(0));
  f.view.viewport()->repaint();
  f.setDelay("i", 90);
  f.view.scrollTo(f.model.index(last));
  f.view.viewport()->repaint();
  EXPECT_EQ(f.cards.fadeProgress(last), std::nullopt);
}

class ProxiesViewTest : public ProxyPagesTest {
 protected:
  void SetUp() override {
    addProfile(731001);
    AppSettingProps settings = container.read(appSettingProvider);
    // With this setting off, the tapping test below expects resetConnections to follow the change
    // of proxy.
    settings.closeConnections = false;
    container.notifier(appSettingProvider).setState(settings);
  }

  QStringList coreMethods() const {
    QStringList methods;
    for (const Json& action : receivedActions()) {
      const QString method = QString::fromStdString(action.value("method", ""));
      // Keeps only the change of proxy and the calls about connections, in the order received, so
      // unrelated traffic cannot disturb a comparison. An action without a method reads as empty
      // and is dropped.
      if (method == "changeProxy" || method.endsWith("Connections")) methods.append(method);
    }
    return methods;
  }

  QStringList changeProxyArguments() const {
    QStringList sent;
    for (const Json& action : received("changeProxy")) {
      // The data field is itself a string of JSON, so it has to be parsed a second time. Each call
      // becomes "group=proxy", and a released proxy shows as an empty right side, as in "Auto=".
      const Json params = Json::parse(action["data"].get<std::string>());
      sent.append(QString::fromStdString(params["group-name"].get<std::string>() + "=" +
                                         params["proxy-name"].get<std::string>()));
    }
    return sent;
  }

  // Builds the card actions on the fixture's own services, for tests that choose proxies without a
  // view. It dereferences client, and the tests that use it call connect first.
  ProxyCardActions actions() {
    return ProxyCardActions(ProxyCardActions::Services{
        container, controller, runtime, shell,
        std::make_shared<const LatencyTester>(appLatencyInputs(container, *client, controller))});
  }
};

TEST_F(ProxiesViewTest, NoGroupsShowTheEmptyState) {
  auto* view = new ProxiesView(context);
  show(view);
  EXPECT_TRUE(view->findChild<QWidget*>("proxiesEmpty")->isVisible());
  EXPECT_EQ(view->tabBar()->count(), 0);
}

TEST_F(ProxiesViewTest, TabsFollowTheGroupsAndAnUnknownCurrentGroupGivesTheFirst) {
  Profile profile = *container.read(currentProfileProvider);
  // The profile remembers a group that is not in the list set below. The view has to fall back to
  // the first tab and also write that group's name back to the profile.
  profile.currentGroupName = QStringLiteral("Gone");
  container.notifier(profilesProvider).putProfile(profile);
  setGroups({group("Proxy", GroupType::Selector, {"Tokyo", "Osaka"}),
             group("Media", GroupType::Selector, {"Tokyo", "DIRECT"})});
  auto* view = new ProxiesView(context);
  show(view);
  ASSERT_EQ(view->tabBar()->count(), 2);
  EXPECT_EQ(view->tabBar()->tabText(0), "Proxy");
  EXPECT_EQ(view->tabBar()->currentIndex(), 0);
  EXPECT_TRUE(waitUntil(
      [&] { return container.read(currentProfileProvider)->currentGroupName == "Proxy"; }));
  view->tabBar()->setCurrentIndex(1);
  EXPECT_TRUE(waitUntil(
      [&] { return container.read(currentProfileProvider)->currentGroupName == "Media"; }));
  EXPECT_EQ(view->currentTabView()->model()->rowCount(), 2);
}

TEST_F(ProxiesViewTest, TappingACardRecordsAtOnceAndSendsAfterTheQuietPeriodThenResets) {
  connect();
  setGroups({group("Proxy", GroupType::Selector, {"Tokyo", "Osaka"})});
  auto* view = new ProxiesView(context);
  show(view);
  ProxyGridView* grid = view->tabView("Proxy")->grid();
  const QRect osaka = grid->visualRect(grid->model()->index(1, 0));
  // The point near the top left corner of the card is clear of the delay box, where a click would
  // measure instead of choose.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, osaka.topLeft() + QPoint(20, 10));
  // No waiting here: the selection must be recorded, and shown by the model, before the core hears
  // of it.
  EXPECT_EQ(container.read(selectedMapProvider).value("Proxy"), "Osaka");
  EXPECT_EQ(view->tabView("Proxy")->model()->data(grid->model()->index(1, 0),
                                                  ProxyGridModel::SelectedRole),
            true);
  spinFor(300ms);
  // After 300 ms nothing may have been sent yet; the quiet period is longer than that.
  EXPECT_TRUE(coreMethods().isEmpty());
  EXPECT_TRUE(waitUntil([&] { return coreMethods().size() >= 2; }));
  EXPECT_EQ(coreMethods(), (QStringList{"changeProxy", "resetConnections"}));
  EXPECT_EQ(changeProxyArguments(), QStringList{"Proxy=Osaka"});
}

TEST_F(ProxiesViewTest, QuickChoicesInTwoGroupsAllReachTheCoreAndARefusalIsShown) {
  connect();
  setGroups({group("Proxy", GroupType::Selector, {"Tokyo", "Osaka"}),
             group("Media", GroupType::Selector, {"Tokyo", "Osaka"})});
  ProxyCardActions cards = actions();
  cards.choose("Proxy", GroupType::Selector, Proxy{"Tokyo", "ss", {}});
  cards.choose("Media", GroupType::Selector, Proxy{"Tokyo", "ss", {}});
  // The second choice for Proxy comes within the quiet period and replaces Tokyo, so that value is
  // never sent. The group keeps its place before Media, and choices in the two groups do not
  // cancel each other.
  cards.choose("Proxy", GroupType::Selector, Proxy{"Osaka", "ss", {}});
  EXPECT_TRUE(waitUntil([&] { return changeProxyArguments().size() >= 2; }));
  // Gives a wrongly sent third call time to arrive before the exact list is compared.
  spinFor(100ms);
  EXPECT_EQ(changeProxyArguments(), (QStringList{"Proxy=Osaka", "Media=Tokyo"}));
  // The stand-in core was given no configuration, so it knows neither group.
  EXPECT_TRUE(waitUntil([&] { return ui.messages.size() >= 2; }));
  EXPECT_TRUE(ui.messages.contains("changeProxy: no group Media"))
      << ui.messages.join("|").toStdString();
}

TEST_F(ProxiesViewTest, TheFixedProxyOfAnAutomaticGroupIsReleasedAndOtherTypesRefuse) {
  connect();
  setGroups({group("Auto", GroupType::URLTest, {"Tokyo", "Osaka"})});
  ProxyCardActions cards = actions();
  cards.choose("Auto", GroupType::URLTest, Proxy{"Tokyo", "ss", {}});
  // The first choice has to reach the core before the second is made, or the two would fall into
  // one quiet period and only the last would be sent.
  EXPECT_TRUE(waitUntil([&] { return changeProxyArguments().size() == 1; }));
  // Choosing the proxy that is already fixed releases it, which is sent as an empty proxy name.
  cards.choose("Auto", GroupType::URLTest, Proxy{"Tokyo", "ss", {}});
  EXPECT_TRUE(waitUntil([&] { return changeProxyArguments().size() == 2; }));
  EXPECT_EQ(changeProxyArguments(), (QStringList{"Auto=Tokyo", "Auto="}));

  // These two types are refused by type alone, as neither group is in the list. The message goes
  // to the shell at once, one for each attempt, and nothing waits for the core.
  cards.choose("Balance", GroupType::LoadBalance, Proxy{"Tokyo", "ss", {}});
  cards.choose("Chain", GroupType::Relay, Proxy{"Tokyo", "ss", {}});
  EXPECT_EQ(shell.messages, (QStringList{"The current proxy group cannot be selected.",
                                         "The current proxy group cannot be selected."}));
}

TEST_F(ProxiesViewTest, TappingTheDelayMeasuresThatProxy) {
  connect();
  Group proxies = group("Proxy", GroupType::Selector, {"Tokyo", "Osaka"});
  proxies.testUrl = QStringLiteral("https://probe.test/204");
  setGroups({proxies});
  auto* view = new ProxiesView(context);
  show(view);
  ProxyGroupTabView* tab = view->tabView("Proxy");
  ProxyGridView* grid = tab->grid();
  auto* cards = static_cast<ProxyCardDelegate*>(grid->itemDelegate());
  const QRect card = grid->visualRect(grid->model()->index(0, 0));
  // The layout is computed with the delegate's own metrics and card type, so the click below lands
  // where the delay box is really painted.
  const ProxyCardLayout layout = ProxyCardLayout::of(card, cards->metrics(), cards->cardType());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    layout.delay.topLeft() + QPoint(3, layout.delay.height() / 2));
  EXPECT_TRUE(waitUntil([&] { return tab->model()->delayOf("Tokyo") == 42; }));
  EXPECT_EQ(tab->model()->delayOf("Osaka"), std::nullopt);
  EXPECT_EQ(received("asyncTestDelay").size(), 1);
  // A tap on the delay must not also choose the card.
  EXPECT_TRUE(container.read(selectedMapProvider).isEmpty());
}

TEST_F(ProxiesViewTest, TheNodeSheetHoldsTheProxiesViewTestsItsGridAndClosesAfterAChoice) {
  connect();
  setGroups({group("Proxy", GroupType::Selector, {"Tokyo", "Osaka", "Seoul"}),
             group("Media", GroupType::Selector, {"Tokyo"})});
  auto* card = new NodeSelectionCard(context);
  show(card);
  QTest::mouseClick(card, Qt::LeftButton);
  // The sheet can be open before its proxies view has been built, so both are awaited.
  ASSERT_TRUE(waitUntil([&] { return card->openSheet() && card->openSheet()->proxiesView(); }));
  // The sheet closes by itself later in this test. The guarded pointer turns null if the sheet is
  // deleted, which the last wait allows for.
  const QPointer<NodeSheet> sheet = card->openSheet();
  ProxyGroupTabView* tab = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (tab = sheet->proxiesView()->tabView("Proxy")); }));

  auto test = card->runNodeLatencyTest();
  // Three requests match the three proxies of the Proxy group; Media adds none for its Tokyo.
  EXPECT_TRUE(waitUntil([&] { return received("asyncTestDelay").size() == 3; }));
  EXPECT_TRUE(waitUntil(
      [&] { return sheet->status() && sheet->status()->kind == CardStatusKind::success; }));
  EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("nodeSheetBusy"))->isVisible());

  ProxyGridView* grid = tab->grid();
  const QRect osaka = grid->visualRect(grid->model()->index(1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, osaka.topLeft() + QPoint(20, 10));
  EXPECT_EQ(container.read(selectedMapProvider).value("Proxy"), "Osaka");
  // The sheet is still there right after the click and goes away by itself a little later, so both
  // moments are checked.
  EXPECT_TRUE(sheet && sheet->isVisible());
  EXPECT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
}

TEST_F(ProxiesViewTest, ALatencyTestOfAClosedOpeningNeverReportsIntoTheNextOne) {
  // Each answer takes 400 ms, which keeps the test running while the first sheet is closed and the
  // second one opened.
  connect({{"methods", {{"asyncTestDelay", {{"delayMs", 400}}}}}});
  setGroups({group("Proxy", GroupType::Selector, {"Tokyo", "Osaka"})});
  auto* card = new NodeSelectionCard(context);
  show(card);
  QTest::mouseClick(card, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return card->openSheet() && card->openSheet()->proxiesView(); }));
  const QPointer<NodeSheet> first = card->openSheet();
  auto test = card->runNodeLatencyTest();
  ASSERT_TRUE(first->status());
  EXPECT_EQ(first->status()->kind, CardStatusKind::running);
  // While it runs the status row turns a busy circle in place of its icon.
  EXPECT_TRUE(first->findChild<QWidget*>(QStringLiteral("nodeSheetBusy"))->isVisible());

  OverlayRoute::back(first);
  ASSERT_TRUE(waitUntil([&] { return !first || !first->isVisible(); }));
  QTest::mouseClick(card, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return card->openSheet() && card->openSheet()->isVisible(); }));
  const QPointer<NodeSheet> second = card->openSheet();
  // Both requests must have gone out, so that there are real results which could reach the wrong
  // sheet.
  EXPECT_TRUE(waitUntil([&] { return received("asyncTestDelay").size() == 2; }));
  // The old test runs to its end while the second sheet is open, and the short spin afterwards
  // lets a late report arrive; the second sheet's status must still be unset.
  await(std::move(test));
  spinFor(100ms);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status(), std::nullopt);
}

// The group selector holds one chip per group, the current one selected; a chip makes its group
// the current one, closes the sheet, and the group's grid slides in as a tab change does.
TEST_F(ProxiesViewTest, TheGroupSelectorsChipsChooseAGroupAndItsGridSlidesIn) {
  QList<Group> groups;
  for (int i = 0; i < 12; ++i)
    groups.append(group(QStringLiteral("Group %1").arg(i), GroupType::Selector, {"Tokyo"}));
  setGroups(groups);
  auto* view = new ProxiesView(context);
  show(view);
  ASSERT_TRUE(waitUntil(
      [&] { return container.read(currentProfileProvider)->currentGroupName == "Group 0"; }));
  view->showGroupSelector();
  GroupSelectorSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    OverlayRoute* top = overlay->topRoute();
    // The sheet is looked up afresh on each turn, as the top route may change or have no content
    // yet.
    sheet = top && top->content() ? top->content()->findChild<GroupSelectorSheet*>() : nullptr;
    return sheet && sheet->isVisible();
  }));
  // This is a reference into the sheet, so the chips are read only while the sheet is open; after
  // the click the test goes on with the guarded pointer.
  const QList<GroupTabChip*>& chips = sheet->chips();
  ASSERT_EQ(chips.size(), 12);
  EXPECT_EQ(chips[0]->accessibleName(), "Group 0");
  EXPECT_TRUE(chips[0]->isSelected());
  EXPECT_FALSE(chips[7]->isSelected());
  // The chips wrap: more than one in a row, more than one row.
  EXPECT_EQ(chips[1]->y(), chips[0]->y());
  EXPECT_GT(chips[11]->y(), chips[0]->y());

  const QPointer<GroupSelectorSheet> open(sheet);
  QTest::mouseClick(chips[7], Qt::LeftButton);
  // The click switches the tab, the shown grid and the profile's group at once, without waiting
  // for the sheet to close.
  EXPECT_EQ(view->tabBar()->currentIndex(), 7);
  EXPECT_EQ(view->currentTabView(), view->tabView("Group 7"));
  auto* slide = view->findChild<StackSlide*>();
  ASSERT_NE(slide, nullptr);
  // Checked before the event loop runs again, since the slide ends by itself after a while.
  EXPECT_TRUE(slide->isRunning());
  EXPECT_EQ(container.read(currentProfileProvider)->currentGroupName, "Group 7");
  EXPECT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }));
  // The first slide has to be finished here, or the check after the next tab change could pass on
  // the old one.
  EXPECT_TRUE(waitUntil([&] { return !slide->isRunning(); }));

  // A tab chosen on the bar slides its grid in too.
  view->tabBar()->setCurrentIndex(2);
  EXPECT_TRUE(slide->isRunning());
  EXPECT_EQ(view->currentTabView(), view->tabView("Group 2"));
}

}  // namespace
