/*
 * Drives the page scaffold and the small shared controls with synthetic clicks, keys and resizes,
 * and checks what becomes visible, where it lies and which callbacks run. Child widgets are looked
 * up by object name or type, so names such as searchButton and keywordRow are part of what these
 * tests depend on. Layout, animation and deferred reports settle on the event loop, so their
 * results are polled with waitUntil, while a plain check right after a call demands that the
 * effect is immediate. An ASSERT guards the steps whose failure would make the following ones
 * meaningless.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/action_menu_transition.h"
#include "controls/animated_switcher.h"
#include "controls/card_header.h"
#include "controls/color_scheme_preview.h"
#include "controls/common_card.h"
#include "controls/disabled_container.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/expand_toggle_icon.h"
#include "controls/grid_layout.h"
#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/page_scaffold.h"
#include "controls/press_scale.h"
#include "controls/scaffold_search.h"
#include "controls/scrollbar_view.h"
#include "controls/selected_badge.h"
#include "controls/slide_cross_fade.h"
#include "controls/text_metrics.h"
#include "controls/themed_svg_picture.h"
#include "controls/wrap_layout.h"
#include "model/runtime_providers.h"
#include "overlay_fixture.h"
#include "test_support.h"

namespace {

// The visible one: replaced buttons linger hidden until they are deleted.
QToolButton* button(QWidget& root, const char* name) {
  // Looks through all descendants. If there are matches but none is visible, a hidden one is
  // returned, so a null result means that no button of that name exists at all.
  const QList<QToolButton*> found = root.findChildren<QToolButton*>(name);
  for (QToolButton* candidate : found) {
    if (candidate->isVisible()) return candidate;
  }
  return found.isEmpty() ? nullptr : found.first();
}

// Accepts null, so a failed lookup counts as not shown. isVisible also needs every ancestor to be
// shown, so the root must have been shown first.
bool shown(QWidget* widget) { return widget && widget->isVisible(); }

}  // namespace

TEST(PageScaffoldWidget, SearchOpensClearsAndClosesThroughItsButtons) {
  // Declared before the scaffold, whose search callback holds a reference to it, so it is
  // destroyed after the scaffold.
  QStringList searched;
  auto* body = new QLabel("body");
  PageScaffold scaffold("Rules", body);
  auto* action = new QToolButton;
  action->setObjectName("pageAction");
  scaffold.setActions({action});
  scaffold.setSearchState(
      AppBarSearchState{[&](const QString& text) { searched.append(text); }, true, std::nullopt});
  scaffold.resize(400, 300);
  scaffold.show();

  ASSERT_TRUE(shown(button(scaffold, "searchButton")));
  EXPECT_TRUE(shown(button(scaffold, "pageAction")));
  QTest::mouseClick(button(scaffold, "searchButton"), Qt::LeftButton);
  auto* field = scaffold.findChild<QLineEdit*>("searchField");
  // The field is looked up once and kept, but the buttons are looked up again at every step
  // because the bar replaces them.
  ASSERT_TRUE(waitUntil([&] { return shown(field) && shown(button(scaffold, "searchClose")); }));
  EXPECT_FALSE(shown(button(scaffold, "pageAction"))) << "only the close button while searching";
  EXPECT_FALSE(shown(scaffold.findChild<QLabel*>("pageTitle")));

  QTest::keyClicks(field, "dns");
  // The close button has two stages: with text in the field it only clears the text and the search
  // stays active; with an empty field the next click closes the search.
  QTest::mouseClick(button(scaffold, "searchClose"), Qt::LeftButton);
  EXPECT_TRUE(scaffold.search().active());
  EXPECT_EQ(field->text(), "");
  ASSERT_TRUE(waitUntil([&] { return shown(button(scaffold, "searchClose")); }));
  QTest::mouseClick(button(scaffold, "searchClose"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return shown(button(scaffold, "searchButton")); }));
  EXPECT_FALSE(shown(field));
  EXPECT_TRUE(shown(button(scaffold, "pageAction")));
  // The three keys report d, dn and dns, clearing reports an empty string, and closing reports an
  // empty string once more.
  EXPECT_EQ(searched, (QStringList{"d", "dn", "dns", "", ""}));
}

TEST(PageScaffoldWidget, WithoutAutoAddThereIsNoSearchButton) {
  PageScaffold scaffold("Logs", new QLabel("body"));
  scaffold.show();
  // Compares with null instead of using shown, so even a hidden search button would fail the test.
  EXPECT_EQ(button(scaffold, "searchButton"), nullptr);
  scaffold.setSearchState(AppBarSearchState{{}, false, std::nullopt});
  EXPECT_EQ(button(scaffold, "searchButton"), nullptr);
  // An empty string is still a value in the optional, unlike nullopt, so it opens the field
  // although no button is offered.
  scaffold.setSearchState(AppBarSearchState{{}, false, QString()});
  EXPECT_TRUE(shown(scaffold.findChild<QLineEdit*>("searchField"))) << "a handed-in query opens it";
}

TEST(PageScaffoldWidget, BackWhileSearchingClosesTheSearchAndTheNextBackLeaves) {
  OverlayFixture fixture;
  auto* scaffold = new PageScaffold("Scripts", new QLabel("body"), true);
  // Links the page's search to the navigator's block before the search opens, so that back can be
  // caught by the search first.
  scaffold->setBackBlock(&fixture.navigator->backBlock());
  scaffold->setSearchState(AppBarSearchState{{}, true, std::nullopt});
  auto pushed = fixture.navigator->pushPage(scaffold);
  ASSERT_TRUE(waitUntil([&] { return fixture.navigator->depth() == 1; }));
  // Becomes null if the page is destroyed, so the later condition fails cleanly instead of reading
  // a deleted page.
  QPointer<PageScaffold> page(scaffold);
  page->search().open();
  ASSERT_TRUE(waitUntil([&] { return fixture.container.read(backBlockProvider); }))
      << "the open search holds off window-level back";

  fixture.navigator->back();
  ASSERT_TRUE(waitUntil([&] { return page && !page->search().active(); }));
  // The depth is already 1 at this point, so checking at once would prove nothing; the pause gives
  // a wrongly started pop time to show.
  spinFor(20ms);
  EXPECT_EQ(fixture.navigator->depth(), 1) << "the first back only closed the search";
  // Closing the search must also release the block, otherwise window-level back would stay held
  // off.
  EXPECT_TRUE(waitUntil([&] { return !fixture.container.read(backBlockProvider); }));

  fixture.navigator->back();
  EXPECT_TRUE(waitUntil([&] { return fixture.navigator->depth() == 0; }));
}

TEST(PageScaffoldWidget, KeywordRowTakesNoSpaceUntilAKeywordAndReportsAfterTheFrame) {
  PageScaffold scaffold("Logs", new QLabel("body"));
  QList<QStringList> reported;
  scaffold.setOnKeywordsChanged([&](const QStringList& list) { reported.append(list); });
  scaffold.resize(400, 300);
  scaffold.show();
  auto* row = scaffold.findChild<QWidget*>("keywordRow");
  EXPECT_FALSE(row->isVisible());
  scaffold.addKeyword("error");
  // The repeated keyword must neither add a second chip nor cause a second report: both calls
  // together lead to one report with a single "error".
  scaffold.addKeyword("error");
  // The row appears within the call itself, while the report to the listener comes later from the
  // event loop.
  EXPECT_TRUE(row->isVisible());
  ASSERT_TRUE(waitUntil([&] { return reported.size() == 1; }));
  QTest::mouseClick(row->findChild<QToolButton*>("chipDelete"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return reported.size() == 2; }));
  // One entry for the two adds and an empty list for the deletion; the row hides again once the
  // last keyword is gone.
  EXPECT_EQ(reported, (QList<QStringList>{{"error"}, {}}));
  EXPECT_FALSE(row->isVisible());
}

TEST(PageScaffoldWidget, ContentsFindTheirEnclosingScaffold) {
  auto* inner = new QLabel("inner");
  PageScaffold scaffold("Tools", inner);
  // The lookup works before anything is shown, since passing the label to the constructor already
  // places it inside the scaffold. A widget with no scaffold around it yields null.
  EXPECT_EQ(PageScaffold::findPageScaffold(inner), &scaffold);
  QWidget alone;
  EXPECT_EQ(PageScaffold::findPageScaffold(&alone), nullptr);
}

TEST(GridLayoutWidget, PlacesTilesAndGrowsWithTheirNaturalHeights) {
  QWidget grid;
  // Two columns without gaps in a width of 72 give units of 36 by 36, from which the rectangles
  // below follow.
  auto* layout = new GridLayout(2, 0, 0, &grid);
  QWidget* tall = new QPushButton("tall");  // its own policy keeps a fixed height
  QWidget* top = new QWidget;
  QWidget* bottom = new QWidget;
  // Takes the left column over two rows, so top and bottom stack in the right one. The button must
  // be stretched to 72 high against its own size policy.
  layout->addCell(tall, {1, 2});
  layout->addCell(top, {1, 1});
  layout->addCell(bottom, {1, 1});
  grid.resize(72, layout->heightForWidth(72));
  grid.show();
  ASSERT_TRUE(waitUntil([&] { return tall->geometry() == QRect(0, 0, 36, 72); }));
  EXPECT_EQ(top->geometry(), QRect(36, 0, 36, 36));
  EXPECT_EQ(bottom->geometry(), QRect(36, 36, 36, 36));
  EXPECT_EQ(layout->heightForWidth(72), 72);

  auto* label = new QLabel("natural");
  label->setFixedHeight(50);
  // Without a row count the tile takes its natural height: 72 for the two rows above plus 50 for
  // the label makes 122. With a count of 1 it takes one unit instead, 72 + 36 = 108.
  layout->addCell(label, {2, std::nullopt});
  ASSERT_TRUE(waitUntil([&] { return label->isVisible(); }));
  EXPECT_EQ(layout->heightForWidth(72), 122);
  layout->setCell(label, {2, 1});
  EXPECT_EQ(layout->heightForWidth(72), 72 + 36);
  QWidget empty;
  // With no cells the height is 0, so the spacing of 8 adds nothing by itself.
  EXPECT_EQ((new GridLayout(3, 8, 8, &empty))->heightForWidth(300), 0);
}

// A spread row pushes its ends apart while both fit; a short one puts the second under the first.
TEST(WrapLayoutWidget, SpreadRowsPushTheirEndsApartUntilTheyWrap) {
  QWidget row;
  auto* layout = new WrapLayout(8, 2, &row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpreadsRows(true);
  QWidget* left = new QWidget;
  QWidget* right = new QWidget;
  for (QWidget* half : {left, right}) {
    half->setFixedSize(100, 20);
    layout->addWidget(half);
  }
  row.resize(300, layout->heightForWidth(300));
  row.show();
  // Both halves and the gap need 100 + 8 + 100 = 208, which fits in 300; the right one then ends
  // at the edge and starts at 300 - 100 = 200.
  ASSERT_TRUE(waitUntil([&] { return right->geometry() == QRect(200, 0, 100, 20); }));
  EXPECT_EQ(left->geometry(), QRect(0, 0, 100, 20));
  EXPECT_EQ(layout->heightForWidth(300), 20);

  // 208 does not fit in 150, so there are two rows: 20 + 2 + 20 = 42, with the second starting at
  // 22.
  EXPECT_EQ(layout->heightForWidth(150), 42);
  row.resize(150, 42);
  ASSERT_TRUE(waitUntil([&] { return right->geometry() == QRect(0, 22, 100, 20); }));
  // The layout can shrink to its widest single item, because everything else can wrap.
  EXPECT_EQ(layout->minimumSize().width(), 100);
}

TEST(AnimatedWrappers, StartWhereTheirInputsSay) {
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  auto* fade = new SlideCrossFade(new QLabel("first"), new QLabel("second"), true, 250);
  auto* expanded = new ExpandToggleIcon(true);
  column->addWidget(fade);
  column->addWidget(expanded);
  host.show();
  EXPECT_EQ(fade->progress(), 1.0) << "created on its second child: no transition";
  EXPECT_EQ(expanded->rotation(), 0.5) << "created expanded: already turned";

  fade->setShowsSecond(false);
  // Must be an ASSERT: if the fade had not left 1.0, the value taken as midway would be the end
  // value and the reversal would not be tested.
  ASSERT_TRUE(waitUntil([&] { return fade->progress() < 1.0; })) << "the transition runs";
  const qreal midway = fade->progress();
  fade->setShowsSecond(true);
  // Long enough for a few steps but short against the 250 given to the fade, so a restart from 0
  // would still be below midway.
  spinFor(10ms);
  EXPECT_GE(fade->progress(), midway) << "turns round where it stands";
  EXPECT_TRUE(waitUntil([&] { return fade->progress() == 1.0; }));
}

TEST(AnimatedWrappers, DisabledLookKeepsTheChildAndLongPressEndsAtFullSize) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setValue(42);
  DisabledContainer container(slider, false);
  container.show();
  // Switching the look on and off must keep the same slider object with its value, which a rebuilt
  // child would lose.
  container.setDisabledLook(true);
  container.setDisabledLook(false);
  EXPECT_EQ(container.child(), slider);
  EXPECT_EQ(slider->value(), 42);

  QWidget swatch;
  swatch.resize(40, 40);
  int longPresses = 0;
  auto* press = new PressScale(&swatch, [&] { ++longPresses; });
  swatch.show();
  QTest::mousePress(&swatch, Qt::LeftButton);
  EXPECT_EQ(press->scale(), 0.95);
  // The button is still held down here: the long press fires by itself and brings the scale back
  // to 1.0 before the release, which then must change nothing.
  ASSERT_TRUE(waitUntil([&] { return longPresses == 1; }));
  EXPECT_EQ(press->scale(), 1.0);
  QTest::mouseRelease(&swatch, Qt::LeftButton);
  EXPECT_EQ(press->scale(), 1.0);
}

TEST(SmallControls, TooltipOnlyWhenTheTextIsCutAndIllustrationsLoad) {
  OverflowTooltipText text("A label", TextRole::bodyMedium);
  // Sets the width to exactly what the text asks for, the boundary case; ten pixels less must cut
  // it and supply the full text as tooltip.
  text.resize(text.sizeHint().width(), 20);
  text.show();
  EXPECT_FALSE(text.overflows()) << "an exact fit has no tooltip";
  text.resize(text.sizeHint().width() - 10, 20);
  EXPECT_TRUE(text.overflows());
  EXPECT_EQ(text.toolTip(), "A label");

  EmptyStateView empty("No logs", new EmptyIllustration(EmptyIllustration::Kind::log));
  EXPECT_TRUE(empty.findChild<ThemedSvgPicture*>()->loaded());
  // A path with no resource behind it must be reported through loaded, which gives the check above
  // its meaning.
  EXPECT_FALSE(ThemedSvgPicture(":/controls/empty/none.svg").loaded());

  int pressed = 0;
  CommonCard card(new QLabel("content"), {}, [&] { ++pressed; });
  card.resize(100, 60);
  card.show();
  QTest::mouseClick(&card, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);

  // Without a callback the card takes no press, but what it holds stays usable.
  auto* inside = new QPushButton("inside");
  int insidePressed = 0;
  QObject::connect(inside, &QPushButton::clicked, [&] { ++insidePressed; });
  auto* holder = new QWidget;
  (new QVBoxLayout(holder))->addWidget(inside);
  CommonCard still(holder, {});
  int stillPressed = 0;
  // Listens to the button signal itself, since a card without a callback has nothing else that
  // could count a press.
  QObject::connect(&still, &QAbstractButton::clicked, [&] { ++stillPressed; });
  still.resize(160, 80);
  still.show();
  // Aims near the corner, at the card's own edge and not at the button it holds.
  QTest::mouseClick(&still, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseClick(inside, Qt::LeftButton);
  EXPECT_FALSE(still.isPressable());
  EXPECT_EQ(stillPressed, 0) << "no callback, no press";
  // isEnabled is also false when an ancestor is disabled, so the card cannot refuse presses by
  // disabling itself without failing here.
  EXPECT_TRUE(inside->isEnabled());
  EXPECT_EQ(insidePressed, 1);
}

TEST(AnimatedWrappers, SwitcherKeepsTheNewChildAndDropsTheOldOneAfterTheSwitch) {
  AnimatedSwitcher* switcher = AnimatedSwitcher::scaleFadeSwitcher();
  // The factory returns a bare pointer to a widget without a parent here, so the test takes
  // ownership.
  std::unique_ptr<AnimatedSwitcher> owner(switcher);
  switcher->resize(100, 40);
  switcher->show();
  QPointer<QWidget> first = new QLabel("first");
  switcher->setChild(first);
  QPointer<QWidget> second = new QLabel("second");
  switcher->setChild(second);
  // child names the new widget at once, while the old one lives on until its leaving animation
  // ends and is then deleted, which the QPointer shows by turning null.
  EXPECT_EQ(switcher->child(), second.data());
  EXPECT_TRUE(first) << "the old child stays while it leaves";
  EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
  EXPECT_TRUE(second && second->isVisible());
}

TEST(AnimatedWrappers, ActionMenuOpeningOvershootsItsScaleButNotItsOpacity) {
  const ActionMenuTransition::Look start = ActionMenuTransition::at(0);
  EXPECT_EQ(start.opacity, 0);
  EXPECT_DOUBLE_EQ(start.shift, -0.02);
  // An overshooting curve passes values above 1. The scale follows it to 1.05, but the opacity is
  // held at 1, its highest meaningful value.
  const ActionMenuTransition::Look past = ActionMenuTransition::at(1.05);
  EXPECT_EQ(past.opacity, 1);
  EXPECT_DOUBLE_EQ(past.scale, 1.05);
}

TEST(SmallControls, ScrollbarShowsWhileScrollingOnly) {
  QListWidget list;
  // 200 rows in a view 100 high leave plenty of range, so setting the scroll bar to 20 really
  // moves it.
  for (int i = 0; i < 200; ++i) list.addItem(QString::number(i));
  list.resize(200, 100);
  auto* bar = new ScrollbarView(list);
  list.show();
  EXPECT_FALSE(bar->barShown());
  list.verticalScrollBar()->setValue(20);
  EXPECT_TRUE(bar->barShown());
  // Nothing hides the bar here; it has to go away by itself once scrolling stops.
  EXPECT_TRUE(waitUntil([&] { return !bar->barShown(); }));
}

TEST(SmallControls, SchemePreviewIsSquareAndShowsItsBadgeWhenSelected) {
  ColorScheme scheme;
  scheme.primary = 0xFF3355AA;
  ColorSchemePreview preview(scheme, true, false, [] {});
  EXPECT_EQ(preview.heightForWidth(90), 90);
  preview.resize(90, 90);
  preview.show();
  auto* badge = preview.findChild<SelectedBadge*>();
  ASSERT_NE(badge, nullptr);
  // The badge exists from the start and is only hidden, so selecting toggles its visibility
  // without building it.
  EXPECT_FALSE(badge->isVisible());
  preview.setSelected(true);
  EXPECT_TRUE(badge->isVisible());
}

TEST(SmallControls, CardHeaderWithActionsIsAsHighAsItsActionRow) {
  QWidget probe;
  TextMetrics metrics(probe.font());
  // The expected height is worked out from the font's metrics, so it holds for other fonts: a
  // title height of 20 gives a row of 52 and a header of 52 + 2 * 8 = 68.
  const int actionRow = qRound(metrics.titleSmallHeight() + 32);
  CardHeader withActions({"A", MaterialIcon::restore}, {new QToolButton});
  EXPECT_EQ(withActions.sizeHint().height(), actionRow + 2 * (16 - 8))
      << "the padding loses 8 at top and bottom";
  CardHeader plain({"A", MaterialIcon::restore}, {});
  EXPECT_LT(plain.sizeHint().height(), withActions.sizeHint().height());
}

TEST(PageScaffoldWidget, LoadingBarRunsAlongTheBottomOfAReplacementBar) {
  PageScaffold scaffold("Account", new QLabel("body"));
  scaffold.setAppBar(new QLabel("own bar"));
  scaffold.setLoading(true);
  scaffold.resize(300, 200);
  scaffold.show();
  auto* bar = scaffold.findChild<QProgressBar*>("loadingBar");
  // QRect::bottom is the last row inside the rectangle, so 55 is the lowest row of a bar 56 high.
  // The replacement bar must keep the loading bar at that edge and over the full width.
  ASSERT_TRUE(waitUntil([&] { return bar->isVisible() && bar->geometry().bottom() == 55; }));
  EXPECT_EQ(bar->width(), 300);
}
