#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include "app_window_fixture.h"
#include "controls/list_item.h"
#include "controls/message_bar.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "model/settings_providers.h"
#include "pages/proxy/about_page.h"
#include "pages/proxy/tools_page.h"
#include "pages/proxy/version_badge.h"
#include "shell/app_root.h"

namespace {

using DeveloperOptions = AppWindowTest;

const QString kDeveloperMode = QStringLiteral("Developer mode");

// The route opened above `below` once it is in place.
QPointer<OverlayRoute> routeAbove(AppWindowTest& test, OverlayRoute* below) {
  OverlayRoute* opened = nullptr;
  waitUntil([&] {
    OverlayRoute* top = test.topRoute();
    opened = top && top != below && !top->isEntering() ? top : nullptr;
    return opened != nullptr;
  });
  return opened;
}

// The route's content when it is or holds a T.
template <typename T>
T* routeHolding(const QPointer<OverlayRoute>& route) {
  if (!route || !route->content()) return nullptr;
  if (auto* typed = qobject_cast<T*>(route->content())) return typed;
  return route->content()->findChild<T*>();
}

// The settings row of the title inside the route (not the page title of the same text).
ListItem* rowOf(const QPointer<OverlayRoute>& route, const QString& title) {
  if (!route || !route->content()) return nullptr;
  for (ListItem* row : route->content()->findChildren<ListItem*>())
    if (row->isVisible() && row->title() == title) return row;
  return nullptr;
}

// The about page's gesture: a long press on the version badge arms it, six taps fire it.
void tapDeveloperGesture(AppWindowTest& test, const VersionBadge& badge) {
  QWindow* window = test.window().windowHandle();
  const QPoint at = test.inWindow(badge, badge.rect().center());
  QTest::mousePress(window, Qt::LeftButton, {}, at);
  spinFor(std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval()) +
          700ms);
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  for (int tap = 0; tap < 6; ++tap) QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// A page stays open while the list of the tools page that opened it is rebuilt: About after the
// six-tap gesture turned developer mode on, and the developer page after its own switch turned
// it off, which only takes the tools page's entry away.
TEST_F(DeveloperOptions, PagesStayOpenWhileTheToolsListIsRebuilt) {
  openHome();
  ASSERT_TRUE(click(QStringLiteral("settingsEntry")));
  OverlayRoute* toolsRoute = nullptr;
  ToolsPage* tools = waitForRoute<ToolsPage>(nullptr, &toolsRoute);
  ASSERT_NE(tools, nullptr);
  ASSERT_FALSE(tools->rowTitles().contains(kDeveloperMode));

  ASSERT_TRUE(click(QStringLiteral("About"), tools));
  const QPointer<OverlayRoute> about = routeAbove(*this, toolsRoute);
  ASSERT_NE(routeHolding<AboutPage>(about), nullptr);
  auto* badge = routeHolding<VersionBadge>(about);
  ASSERT_NE(badge, nullptr);
  tapDeveloperGesture(*this, *badge);
  ASSERT_TRUE(waitUntil([&] { return container.read(appSettingProvider).developerMode; }));
  ASSERT_TRUE(waitUntil([&] { return tools->rowTitles().contains(kDeveloperMode); }));
  spinFor(300ms);
  EXPECT_TRUE(about && !about->isClosed());
  EXPECT_EQ(topRoute(), about.data());

  ASSERT_TRUE(about);
  OverlayRoute::back(about->content());
  ASSERT_TRUE(waitUntil([&] { return topRoute() == toolsRoute; }));
  ASSERT_TRUE(click(kDeveloperMode, tools));
  const QPointer<OverlayRoute> developer = routeAbove(*this, toolsRoute);
  ASSERT_TRUE(developer);
  // The switch lies under the message that told of developer mode until that goes.
  ASSERT_TRUE(waitUntil([&] { return !root().overlay().messageBar().isVisible(); }, 10s));
  ASSERT_TRUE(click(rowOf(developer, kDeveloperMode)));
  ASSERT_TRUE(waitUntil([&] { return !container.read(appSettingProvider).developerMode; }));
  EXPECT_TRUE(waitUntil([&] { return !tools->rowTitles().contains(kDeveloperMode); }));
  spinFor(300ms);
  EXPECT_TRUE(developer && !developer->isClosed());
  EXPECT_EQ(topRoute(), developer.data());
}

// On the narrow layout the Logcat switch adds the Logs page to the navigation, which rebuilds the
// tools page's list; the developer page pushed from it stays in front.
TEST_F(DeveloperOptions, TheLogcatSwitchLeavesTheDeveloperPageOpenOnTheNarrowLayout) {
  openHome(QSize(420, 760));
  AppSettingProps settings = container.read(appSettingProvider);
  settings.developerMode = true;
  container.notifier(appSettingProvider).setState(settings);
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  ASSERT_TRUE(click(QStringLiteral("ToolsSettings")));
  OverlayRoute* toolsRoute = nullptr;
  ToolsPage* tools = waitForRoute<ToolsPage>(nullptr, &toolsRoute);
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(click(kDeveloperMode, tools));
  const QPointer<OverlayRoute> developer = routeAbove(*this, toolsRoute);
  ASSERT_TRUE(developer);
  ASSERT_TRUE(click(rowOf(developer, QStringLiteral("Logcat"))));
  ASSERT_TRUE(waitUntil([&] { return container.read(appSettingProvider).openLogs; }));
  spinFor(300ms);
  EXPECT_TRUE(developer && !developer->isClosed());
  EXPECT_EQ(topRoute(), developer.data());
}

}  // namespace
