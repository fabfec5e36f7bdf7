/*
 * Checks how the window width, the logs switch and the remote links decide the view mode, the
 * navigation items and the overlay offset. Plain functions are tested with fixed inputs. The
 * provider test sets the same kind of inputs on one container and reads the derived values, so its
 * steps depend on the state left by the steps before them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/layout_providers.h"
#include "model/navigation.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "qt_printers.h"

namespace {

// Reduces items to their labels in the same order, so a whole list can be compared in one
// expectation.
QList<PageLabel> labels(const QList<NavigationItem>& items) {
  QList<PageLabel> out;
  for (const NavigationItem& item : items) out.append(item.label);
  return out;
}

TEST(LayoutState, ViewModeByWidth) {
  // The limits belong to the smaller mode: 600 is still mobile and 840 still laptop. NaN fails
  // every ordered comparison and has to end up as desktop.
  const struct {
    double width;
    ViewMode mode;
  } cases[] = {{0, ViewMode::mobile},     {600, ViewMode::mobile},
               {600.5, ViewMode::laptop}, {840, ViewMode::laptop},
               {841, ViewMode::desktop},  {std::nan(""), ViewMode::desktop}};
  for (const auto& c : cases) EXPECT_EQ(viewModeOf(c.width), c.mode) << c.width;
}

TEST(LayoutState, NavigationItemsFollowTheLogsSwitchAndRemoteLinks) {
  using enum PageLabel;
  const auto moreText =
      std::make_optional<Json>(Json::parse(R"({"More": "https://links.test", "Carousel": []})"));
  const auto carouselOnly = std::make_optional<Json>(Json::parse(
      R"({"More": "", "Carousel": [{"Carouselimages": ""}, {"Carouselimages": "https://i.test/a.png"}]})"));
  // Keys that are present but hold empty text do not count as links. In carouselOnly, one filled
  // image out of two is enough, even with More empty.
  const auto nothing = std::make_optional<Json>(
      Json::parse(R"({"More": "", "Carousel": [{"Carouselimages": ""}]})"));
  EXPECT_FALSE(hasRemoteLinks(std::nullopt));
  EXPECT_TRUE(hasRemoteLinks(moreText));
  EXPECT_TRUE(hasRemoteLinks(carouselOnly));
  EXPECT_FALSE(hasRemoteLinks(nothing));

  // With the switch on, logs sits in the main list on desktop and laptop but moves to the more
  // section on mobile. With the switch off it is in neither list.
  const struct {
    bool openLogs;
    bool links;
    ViewMode mode;
    double width;
    QList<PageLabel> current;
    QList<PageLabel> moreSection;
  } cases[] = {
      {false, false, ViewMode::desktop, 1000, {dashboard, plans, profile}, {resources}},
      {false, false, ViewMode::mobile, 400, {dashboard, plans, profile}, {resources}},
      {true, true, ViewMode::desktop, 1000, {dashboard, logs, plans, more, profile}, {resources}},
      {true, true, ViewMode::laptop, 700, {dashboard, logs, plans, more, profile}, {resources}},
      {true, true, ViewMode::mobile, 400, {dashboard, plans, more, profile}, {resources, logs}},
  };
  for (const auto& c : cases) {
    const QList<NavigationItem> items = buildNavigationItems(c.openLogs, c.links);
    // The built list has six items whatever the switches say; the two filters below decide where
    // an item shows up.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(labels(currentNavigationItems(c.width, items)), c.current) << c.width;
    // This filter takes the mode and the one above takes the width, so the two columns of a row
    // must agree: 700 goes with laptop.
    EXPECT_EQ(labels(moreToolsItems(c.mode, items)), c.moreSection) << c.width;
  }
  // The index relies on the order of the built list, in which plans is the fourth item.
  const NavigationItem plansItem = buildNavigationItems()[3];
  EXPECT_EQ(plansItem.icon, 0xE60Au);
  EXPECT_EQ(plansItem.description, QStringLiteral("plansDesc"));
  EXPECT_TRUE(plansItem.keep);
  EXPECT_EQ(plansItem.path, std::nullopt);
}

TEST(LayoutState, ProvidersFollowTheWindowAndTheSettings) {
  ProviderContainer container;
  container.notifier(versionProvider).setState(14);
  // Before the first layout the size is 0 x 0: the mobile layout.
  EXPECT_EQ(container.read(viewModeProvider), ViewMode::mobile);
  // The offset depends on both the version and the layout: 14 with the mobile layout gives 84, and
  // the desktop layout further down gives 56.
  EXPECT_EQ(container.read(overlayTopOffsetProvider), 84.0);

  container.notifier(appSettingProvider).updateNotifierState([](AppSettingProps p) {
    p.openLogs = true;
    return p;
  });
  container.notifier(currentPageLabelProvider).setState(PageLabel::logs);
  container.notifier(viewSizeProvider).setState(Size{1000, 700});
  container.notifier(sideWidthProvider).setState(80);
  // The callback ignores its values. The subscription is held so that the provider stays listened
  // to while the window size changes.
  Subscription keepNavigation = container.listen(navigationStateProvider, [](auto&, auto&) {});
  NavigationState state = container.read(navigationStateProvider);
  EXPECT_EQ(state.viewMode, ViewMode::desktop);
  // Logs comes right after dashboard in the desktop list, hence index 1.
  EXPECT_EQ(state.currentIndex, 1);
  // The view width less the side width: 1000 - 80 = 920.
  EXPECT_EQ(container.read(contentWidthProvider), 920.0);
  EXPECT_EQ(container.read(overlayTopOffsetProvider), 56.0);
  EXPECT_EQ(container.read(dashboardStateProvider).contentWidth, 920.0);
  EXPECT_EQ(container.read(dashboardStateProvider).dashboardWidgets,
            AppSettingProps{}.dashboardWidgets);

  // Logs has no place in the mobile layout: the index falls back to 0.
  container.notifier(viewSizeProvider).setState(Size{500, 700});
  // state is a value taken earlier, so it has to be read again after the resize.
  state = container.read(navigationStateProvider);
  EXPECT_EQ(state.currentIndex, 0);
  EXPECT_EQ(labels(container.read(moreToolsSelectorStateProvider).navigationItems),
            (QList<PageLabel>{PageLabel::resources, PageLabel::logs}));

  // Any filled text under More counts as a link, and the Carousel key may be absent.
  container.notifier(remoteConfigProvider)
      .setState(std::make_optional<Json>(Json::parse(R"({"More": "x"})")));
  EXPECT_TRUE(
      labels(container.read(currentNavigationItemsStateProvider).value).contains(PageLabel::more));
}

TEST(LayoutState, MessageOffsetOnMacOs10IsTheSameInEveryLayout) {
  EXPECT_EQ(overlayTopOffset(true, 10), 56.0);
  EXPECT_EQ(overlayTopOffset(false, 10), 56.0);
  // From version 11 on the mobile layout gets the larger offset; the other layout keeps 56.
  EXPECT_EQ(overlayTopOffset(true, 11), 84.0);
  EXPECT_EQ(overlayTopOffset(false, 11), 56.0);
}

}  // namespace
