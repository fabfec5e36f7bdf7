#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>

#include "app_window_fixture.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/route_layer.h"
#include "shell/app_root.h"

namespace {

using UpdatePrompt = AppWindowTest;

// Every way a person or the app dismisses a dialog: Escape, the back key, a tap on the barrier
// beside the dialog, and a close of every route of the window's layer.
struct Dismissal {
  const char* name;
  std::function<void(AppWindowTest&)> run;
};

const QList<Dismissal> kDismissals = {
    {"Escape",
     [](AppWindowTest& test) { QTest::keyClick(test.window().windowHandle(), Qt::Key_Escape); }},
    {"back key",
     [](AppWindowTest& test) { QTest::keyClick(test.window().windowHandle(), Qt::Key_Back); }},
    {"barrier",
     [](AppWindowTest& test) {
       QTest::mouseClick(test.window().windowHandle(), Qt::LeftButton, {}, QPoint(8, 8));
     }},
    {"closing the layer", [](AppWindowTest& test) { test.root().overlay().layer().closeAll(); }},
};

// Opens the update dialog of a release newer than the installed 1.2.3.
OverlayRoute* showUpdate(UpdatePrompt& test, bool forced) {
  test.panel.script(Json::array(
      {{{"path", "/update.json"},
        {"json",
         {{"version", "9.0.0"}, {"forceUpdate", forced ? "1" : "0"}, {"body", "notes"}}}}}));
  OverlayRoute* before = test.topRoute();
  auto check = test.root().checkForUpdates(false);
  OverlayRoute* opened = nullptr;
  waitUntil([&] {
    OverlayRoute* top = test.topRoute();
    if (top && top != before && top->content() &&
        top->content()->objectName() == QLatin1String("updateDialog") && !top->isEntering())
      opened = top;
    return opened != nullptr;
  });
  return opened;
}

// A forced update stays in front whatever dismisses dialogs; an ordinary one goes with each.
TEST_F(UpdatePrompt, AForcedUpdateCannotBeDismissed) {
  openLogin();
  for (const Dismissal& dismissal : kDismissals) {
    SCOPED_TRACE(dismissal.name);
    const QPointer<OverlayRoute> forced = showUpdate(*this, true);
    ASSERT_TRUE(forced);
    dismissal.run(*this);
    spinFor(300ms);
    EXPECT_TRUE(forced && !forced->isClosed());
    EXPECT_EQ(topRoute(), forced.data());
    // Only its own action ends it; the release has no link to open.
    OverlayRoute::close(forced->content(), false);
    ASSERT_TRUE(waitUntil([&] { return !forced || forced->isClosed(); }));

    const QPointer<OverlayRoute> ordinary = showUpdate(*this, false);
    ASSERT_TRUE(ordinary);
    dismissal.run(*this);
    EXPECT_TRUE(waitUntil([&] { return !ordinary || ordinary->isClosed(); }));
    waitUntil([&] { return topRoute() == nullptr; });
  }
}

}  // namespace
