/*
 * Checks the logic behind shared controls mostly through direct calls with hand-computed results:
 * scaling, cached text heights, colour mixing, grid placement, emoji splitting, SVG recolouring,
 * search and keyword state, widget lifecycle and greyscale. Stateful objects are driven through a
 * sequence of calls while lambdas record what they report, so the order of calls within those
 * tests matters. Only the lifecycle tests wait on the event loop, because their later steps and
 * timer ticks arrive through it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "controls/control_lifecycle.h"
#include "controls/derived_colors.h"
#include "controls/emoji_painter.h"
#include "controls/emoji_runs.h"
#include "controls/emoji_text.h"
#include "controls/entrance_animation.h"
#include "controls/greyscale_effect.h"
#include "controls/grid_placement.h"
#include "controls/put_if_absent.h"
#include "controls/scaffold_keywords.h"
#include "controls/scaffold_search.h"
#include "controls/text_metrics.h"
#include "controls/text_scaling.h"
#include "controls/themed_svg.h"
#include "state/provider_container.h"
#include "test_support.h"

// The expected sizes move by half of the scale's distance from 1: at 0.8, 16 * 0.9 = 14.4, and at
// 1.4, 16 * 1.2 = 19.2. Spacing shrinks the same way but does not grow past its base of 16. The
// factor itself is held between 0.8 and 1.4, and is 1.0 when scaling is off, whatever the given
// scale.
TEST(TextScaling, ScaleAndSpacingFollowTheClampedTextScale) {
  struct Case {
    double scale;
    double byTextScale;
    double spacing;
  };
  for (const Case& c : {Case{0.8, 14.4, 14.4}, Case{1.0, 16, 16}, Case{1.4, 19.2, 16}}) {
    EXPECT_DOUBLE_EQ(scaleByTextScale(16, c.scale), c.byTextScale) << c.scale;
    EXPECT_DOUBLE_EQ(scaleSpacing(16, c.scale), c.spacing) << c.scale;
  }
  EXPECT_DOUBLE_EQ(appTextScaleFactor({true, 2.0}), 1.4);
  EXPECT_DOUBLE_EQ(appTextScaleFactor({true, 0.5}), 0.8);
  EXPECT_DOUBLE_EQ(appTextScaleFactor({false, 1.3}), 1.0) << "scaling off";
}

TEST(TextMetrics, MeasuresEachHeightOncePerInstance) {
  QFont small = QApplication::font();
  small.setPixelSize(14);
  TextMetrics metrics(small);
  const double first = metrics.titleSmallHeight();
  EXPECT_GT(first, 0);
  EXPECT_EQ(metrics.titleSmallHeight(), first);
  metrics.bodySmallHeight();
  // Three calls but two distinct heights: the repeated titleSmallHeight() came from the stored
  // value.
  EXPECT_EQ(metrics.measurements(), 2);

  QFont large = small;
  large.setPixelSize(20);
  TextMetrics rebuilt(large);
  EXPECT_GT(rebuilt.titleSmallHeight(), first) << "a new build measures again, at the new scale";
  EXPECT_EQ(rebuilt.measurements(), 1);
}

TEST(PutIfAbsent, RecomputesAKeyThatHoldsNothing) {
  QHash<QString, std::optional<int>> map{{"empty", std::nullopt}, {"kept", 3}};
  int computed = 0;
  // Each run gives a new number (10, then 20), so the second "empty" lookup returning 10 shows
  // that the first result was stored in the map. "kept" returns 3 without running it.
  auto compute = [&] { return ++computed * 10; };
  EXPECT_EQ(putIfAbsentAndGet(map, QString("empty"), compute), 10);
  EXPECT_EQ(putIfAbsentAndGet(map, QString("kept"), compute), 3);
  EXPECT_EQ(putIfAbsentAndGet(map, QString("empty"), compute), 10);
  EXPECT_EQ(computed, 1);
}

TEST(DerivedColors, MixTowardsBlackInLightAndWhiteInDarkFallingBackToTheMainColour) {
  ColorScheme light;
  light.brightness = Brightness::light;
  light.secondaryContainer = 0xFF6464C8;
  light.primary = 0xFF0A1464;
  // A fifth of the way to black: 100 * 0.8 = 80 and 200 * 0.8 = 160.
  EXPECT_EQ(DerivedColors(light).darken2SecondaryContainer(), QColor(80, 80, 160));
  // No primaryContainer is set, so primary (10, 20, 100) is mixed three tenths towards black,
  // giving (7, 14, 70).
  EXPECT_EQ(DerivedColors(light).darken3PrimaryContainer(), QColor(7, 14, 70)) << "no container";

  ColorScheme dark = light;
  dark.brightness = Brightness::dark;
  // The dark scheme moves a fifth of the way to white instead: 100 + 0.2 * 155 = 131 and 200 + 0.2
  // * 55 = 211.
  EXPECT_EQ(DerivedColors(dark).darken2SecondaryContainer(), QColor(131, 131, 211));

  EXPECT_EQ(withAlpha80(QColor(1, 2, 3)).alpha(), 204);
  EXPECT_EQ(withAlpha60(QColor(1, 2, 3)).alpha(), 153);
  // A style without a colour stays without one; no default is made up just to carry the alpha.
  EXPECT_FALSE(textStyleAlpha80(TextStyle{}).color.has_value());
  EXPECT_EQ(textStyleAlpha80(TextStyle{{}, QColor(Qt::red)}).color->alpha(), 204);
}

namespace {

// Uses one spacing for both directions. naturalHeight is the height reported for a tile whose cell
// gives no row count.
QList<GridPlacement::Tile> place(int columns, double spacing, double width,
                                 const QList<GridCell>& cells, double naturalHeight = 10) {
  return GridPlacement(columns, spacing, spacing)
      .place(cells, width, [naturalHeight](int, double) { return naturalHeight; })
      .tiles;
}

}  // namespace

TEST(GridPlacement, PlacesTilesAtTheHighestLeftMostFreePlace) {
  // Two 36 wide columns without gaps. The first tile fills the left column for two rows, so both
  // single tiles stack in the right one.
  const auto preview = place(2, 0, 72, {{1, 2}, {1, 1}, {1, 1}});
  ASSERT_EQ(preview.size(), 3);
  EXPECT_EQ(preview[0].offset, QPointF(0, 0));
  EXPECT_EQ(preview[0].size, QSizeF(36, 72));
  EXPECT_EQ(preview[1].offset, QPointF(36, 0));
  EXPECT_EQ(preview[2].offset, QPointF(36, 36));
  EXPECT_EQ(preview[2].size, QSizeF(36, 36));

  const auto wide = place(4, 8, 100, {{9, std::nullopt}});
  EXPECT_EQ(wide[0].size, QSizeF(100, 10)) << "a span beyond the columns takes them all";

  // Seven gaps of 8 leave 320 for eight columns, 40 each. A two-column tile also covers the gap
  // between them, 40 + 8 + 40 = 88, and the next one starts a further gap on, at 96.
  const auto spaced = place(8, 8, 376, {{2, 2}, {2, 1}});
  EXPECT_EQ(spaced[0].size, QSizeF(88, 88));
  EXPECT_EQ(spaced[1].offset, QPointF(96, 0));
}

// Takes the bottom of each column and the span wanted, and returns the start column with the top
// offset. A run rests on its deepest column, so a span of 2 over {0, 10, 0} gets 10 at either
// start and the left one wins. Bottoms 0.5 apart count as level, while 2 apart do not.
TEST(GridPlacement, BestPlaceTreatsNearLevelsAsOneAndNeedsAFullRun) {
  EXPECT_EQ(GridPlacement::bestPlace({0, 10, 0}, 2), std::make_pair(0, 10.0));
  EXPECT_EQ(GridPlacement::bestPlace({5.5, 5, 9}, 1), std::make_pair(0, 5.5))
      << "bottoms within the tolerance are one level: the left-most wins";
  EXPECT_EQ(GridPlacement::bestPlace({7, 5, 9}, 1), std::make_pair(1, 5.0));
  EXPECT_EQ(GridPlacement::bestPlace({3, 3, 0, 0}, 2), std::make_pair(2, 0.0));
}

// The two single tiles share the first row and the full-width one goes below: 10 + 8 + 10 = 28.
// Counting a gap after the last row would give 36.
TEST(GridPlacement, EmptyGridHasNoHeightAndTheLastGapIsNotCounted) {
  const GridPlacement grid(2, 8, 8);
  auto natural = [](int, double) { return 10.0; };
  EXPECT_EQ(grid.place({}, 100, natural).height, 0);
  EXPECT_EQ(
      grid.place({{1, std::nullopt}, {1, std::nullopt}, {2, std::nullopt}}, 100, natural).height,
      28);
}

TEST(EmojiRuns, SplitsTextIntoPlainAndEmojiRuns) {
  using Runs = QList<EmojiRun>;
  EXPECT_EQ(emojiRuns("plain text 123"), (Runs{{"plain text 123", false}}));
  EXPECT_EQ(emojiRuns(QString::fromUtf8("1\uFE0F\u20E3")),
            (Runs{{QString::fromUtf8("1\uFE0F\u20E3"), true}}))
      << "a keycap is one run";
  const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
  const QString flag = QString::fromUtf8("\U0001F1EF\U0001F1F5");
  EXPECT_EQ(emojiRuns(family + flag), (Runs{{family, true}, {flag, true}}));
  const QString thumb = QString::fromUtf8("\U0001F44D\U0001F3FD");
  EXPECT_EQ(emojiRuns("ok " + thumb + " go"),
            (Runs{{"ok ", false}, {thumb, true}, {" go", false}}));
  EXPECT_EQ(emojiRuns(QString::fromUtf8("\U0001FACE")).size(), 1) << "Emoji 15.0";
  const QString blackBird = QString::fromUtf8("\U0001F426\u200D\u2B1B");
  EXPECT_EQ(emojiRuns(blackBird), (Runs{{blackBird, true}}));
  EXPECT_EQ(emojiRuns(QString::fromUtf8("\u00A9 2026")),
            (Runs{{QString::fromUtf8("\u00A9"), true}, {" 2026", false}}));
  EXPECT_TRUE(emojiRuns("").isEmpty());
}

// The result is HTML, so plain text must be escaped or a typed "<b>" would turn into markup.
TEST(EmojiText, EscapesPlainRunsAndMarksEmojiRuns) {
  const QString html = EmojiText::richText(QString::fromUtf8("<b>\U0001F600"));
  EXPECT_TRUE(html.startsWith("&lt;b&gt;"));
  EXPECT_TRUE(html.contains(QStringLiteral("font-family:'%1'").arg(kEmojiFontFamily)));
}

// The four scheme colours all differ, so a swapped pair would show. Output is lower-case #rrggbb
// with leading zeros kept and the alpha byte dropped; colours other than the placeholders pass
// through unchanged.
TEST(ThemedSvg, ReplacesTheFourPlaceholderColoursInOrder) {
  ColorScheme scheme;
  scheme.secondaryContainer = 0xFF112233;
  scheme.primary = 0xFFAABBCC;
  scheme.surface = 0xFF000001;
  scheme.outlineVariant = 0xFFFFFFFF;
  EXPECT_EQ(themedSvgText("#E8DEF8 #6750A4 #FDF7FF #C4C7C5", scheme),
            "#112233 #aabbcc #000001 #ffffff");
  EXPECT_EQ(themedSvgText("<svg fill=\"#123456\"/>", scheme), "<svg fill=\"#123456\"/>");
  EXPECT_TRUE(readSvgAsset(":/controls/empty/log.svg").has_value());
  EXPECT_FALSE(readSvgAsset(":/controls/empty/missing.svg").has_value());
}

TEST(EntranceAnimation, FadesInOverTheFirstThirdAndGrowsFromSevenTenths) {
  // Half opacity at 0.15 fits a linear fade that is complete at 0.3.
  EXPECT_DOUBLE_EQ(EntranceAnimation::opacityAt(0.15), 0.5);
  EXPECT_DOUBLE_EQ(EntranceAnimation::opacityAt(0.6), 1.0);
  EXPECT_NEAR(EntranceAnimation::scaleAt(0), 0.7, 1e-9);
  EXPECT_NEAR(EntranceAnimation::scaleAt(1), 1.0, 1e-9);
}

namespace {

// The returned state's callback captures this probe, so the probe must outlive every search built
// from it. The tests declare it first for that reason.
struct SearchProbe {
  QStringList reported;
  AppBarSearchState state(bool autoAdd = true, std::optional<QString> query = std::nullopt) {
    return {[this](const QString& text) { reported.append(text); }, autoAdd, query};
  }
};

}  // namespace

TEST(ScaffoldSearch, OffersTheButtonOnlyWhenAskedAndOpensOnAHandedInQuery) {
  SearchProbe probe;
  EXPECT_FALSE(ScaffoldSearch(std::nullopt).showsSearchButton());
  EXPECT_FALSE(ScaffoldSearch(probe.state(false)).showsSearchButton());
  ScaffoldSearch search(probe.state(false));
  // The search exists already and was closed; handing it a state whose optional query is engaged
  // opens it, even with autoAdd off.
  search.setInput(probe.state(false, QString()));
  EXPECT_TRUE(search.active()) << "a query opens the field";
  EXPECT_TRUE(ScaffoldSearch(probe.state(true)).showsSearchButton());
}

TEST(ScaffoldSearch, CloseClearsFirstThenClosesAndBackClosesBeforeLeaving) {
  SearchProbe probe;
  ScaffoldSearch search(probe.state());
  int activeChanges = 0;
  QObject::connect(&search, &ScaffoldSearch::activeChanged, [&] { ++activeChanges; });
  search.open();
  EXPECT_TRUE(search.active());
  EXPECT_FALSE(search.showsSearchButton());
  search.edit("de");
  search.edit("demo");
  search.closePressed();
  EXPECT_TRUE(search.active()) << "text was cleared, the field stays open";
  EXPECT_EQ(search.text(), "");
  search.closePressed();
  EXPECT_FALSE(search.active());
  // The two empty reports are separate: the first press clears the text, the second closes the
  // field and reports again.
  EXPECT_EQ(probe.reported, (QStringList{"de", "demo", "", ""}));

  search.open();
  search.edit("x");
  // allowsBack() is not a plain query: while the search is open it closes it, reports the cleared
  // text and returns false. Calling it again gives true, so these checks cannot be reordered.
  EXPECT_FALSE(search.allowsBack()) << "the first back closes the search";
  EXPECT_FALSE(search.active());
  EXPECT_EQ(probe.reported.last(), "");
  EXPECT_TRUE(search.allowsBack());
  // Two opens and two closes; clearing the text with the first close press does not count as a
  // change.
  EXPECT_EQ(activeChanges, 4);

  search.open();
  search.setInput(probe.state());
  EXPECT_TRUE(search.active()) << "an equal search state keeps the open field";
}

TEST(ScaffoldKeywords, AddsOnceAndTellsOnlyOfChanges) {
  ScaffoldKeywords keywords;
  QList<QStringList> told;
  QObject::connect(&keywords, &ScaffoldKeywords::changed,
                   [&](const QStringList& list) { told.append(list); });
  keywords.add("error");
  keywords.add("dns");
  keywords.add("error");
  keywords.remove("missing");
  keywords.remove("error");
  // Five calls give three signals, each carrying the whole list: the repeated "error" and the
  // removal of an absent word stay silent.
  EXPECT_EQ(told, (QList<QStringList>{{"error"}, {"error", "dns"}, {"dns"}}));
}

namespace {

const StateProvider<int> tickProvider("tickProvider");

}  // namespace

TEST(ControlLifecycle, RunsItsStepsInOrderAndReleasesTimersAndSubscriptionsOnRemoval) {
  ProviderContainer container;
  QStringList steps;
  int ticks = 0;
  int heard = 0;
  auto widget = std::make_unique<QWidget>();
  // The lifecycle refers to the widget, which is declared earlier and so is destroyed later. The
  // container likewise outlives the subscription handed to keep().
  auto lifecycle = std::make_unique<ControlLifecycle>(
      *widget, ControlLifecycle::Steps{
                   [&] { steps.append("first shown"); }, [&] { steps.append("after first frame"); },
                   [&] { steps.append("shown"); }, [&] { steps.append("hidden"); },
                   [&] { steps.append("removed"); }});
  QTimer* timer = lifecycle->timer(5, false);
  QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
  timer->start();
  lifecycle->keep(container.listen(tickProvider, [&](const int&, const int&) { ++heard; }));

  widget->show();
  EXPECT_EQ(steps, QStringList{"first shown"}) << "the frame step waits for the next turn";
  ASSERT_TRUE(waitUntil([&] { return steps.size() == 2; }));
  widget->hide();
  widget->show();
  container.notifier(tickProvider).setState(1);
  ASSERT_TRUE(waitUntil([&] { return ticks > 0 && heard == 1; }));

  lifecycle.reset();
  // The first show runs only "first shown" and the frame step; "shown" appears just for the show
  // after a hide. Destroying the lifecycle adds "removed" although the widget itself still exists.
  EXPECT_EQ(steps, (QStringList{"first shown", "after first frame", "hidden", "shown", "removed"}));
  const int ticksAtRemoval = ticks;
  container.notifier(tickProvider).setState(2);
  spinFor(30ms);
  EXPECT_EQ(ticks, ticksAtRemoval) << "the timer ended with the control";
  EXPECT_EQ(heard, 1) << "the subscription ended with the control";
}

// The lifecycle is destroyed before the event loop turns, so the queued frame step must be
// dropped. The other four steps are empty, which also requires that showing and removal cope with
// callbacks that are not set.
TEST(ControlLifecycle, AStepAfterTheFrameDoesNothingOnceTheControlIsGone) {
  bool ran = false;
  auto widget = std::make_unique<QWidget>();
  auto lifecycle = std::make_unique<ControlLifecycle>(
      *widget, ControlLifecycle::Steps{{}, [&] { ran = true; }, {}, {}, {}});
  widget->show();
  lifecycle.reset();
  spinFor(20ms);
  EXPECT_FALSE(ran);
}

TEST(GreyscaleEffect, GreysByLuminancePlusThirtyAndKeepsAlpha) {
  // This format stores colours without premultiplied alpha, so the half-transparent pixel keeps
  // its exact channels.
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(100, 50, 200, 128));
  image.setPixel(1, 0, qRgba(255, 255, 255, 255));
  const QImage grey = GreyscaleEffect::greyed(image);
  // 21.26 + 35.76 + 14.44 + 30 = 101.46, rounded to 101. White would reach 285 and is held at 255.
  const int expected = qRound(0.2126 * 100 + 0.7152 * 50 + 0.0722 * 200 + 30);
  EXPECT_EQ(grey.pixel(0, 0), qRgba(expected, expected, expected, 128));
  EXPECT_EQ(grey.pixel(1, 0), qRgba(255, 255, 255, 255)) << "kept within the channel range";
}
