#include <gtest/gtest.h>

#include "app_window_fixture.h"
#include "controls/clamped_text.h"
#include "controls/message_bar.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "model/layout_providers.h"
#include "pages/proxy/check_in_card.h"
#include "pages/proxy/feature_panel.h"
#include "pages/proxy/notice_popup_dialog.h"
#include "shell/app_root.h"

namespace {

using PromptsInTheWindow = AppWindowTest;

template <typename T>
T* openedAs(OverlayRoute* route) {
  return route ? qobject_cast<T*>(route->content()) : nullptr;
}

// The sign-in prompts come one after the other: while the notice popup is open the check-in
// waits (its 0.8 s are long past), and it opens once the popup is closed.
TEST_F(PromptsInTheWindow, TheCheckInWaitsUntilTheNoticePopupIsClosed) {
  openHome(QSize(1280, 800), true);
  ASSERT_TRUE(waitUntil([&] { return openedAs<NoticePopupDialog>(topRoute()) != nullptr; }, 10s));
  OverlayRoute* popup = topRoute();
  spinFor(1500ms);
  EXPECT_EQ(topRoute(), popup);
  EXPECT_EQ(root().overlay().routeCount(), 1);

  popup->dismiss();
  ASSERT_TRUE(waitUntil([&] { return openedAs<CheckInCard>(topRoute()) != nullptr; }, 5s));
  EXPECT_EQ(root().overlay().routeCount(), 1);
  EXPECT_TRUE(session->noticePopupShown);
  EXPECT_TRUE(session->checkInReminderDone);
}

// A message shown while a sheet is open (a side sheet on the wide layout, a bottom sheet on the
// narrow one) lies at the window's top right below the overlay offset, wholly inside the window,
// on at most three lines, and takes the input above the sheet.
struct Layout {
  const char* name;
  QSize window;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class MessagesInTheWindow : public AppWindowTest, public testing::WithParamInterface<Layout> {};

TEST_P(MessagesInTheWindow, AMessageLiesAboveAnOpenSheet) {
  openHome(GetParam().window);
  ASSERT_TRUE(click(QStringLiteral("featureButton")));
  ASSERT_TRUE(waitUntil([&] {
    OverlayRoute* top = topRoute();
    return top && top->content() && top->content()->findChild<FeaturePanel*>() &&
           top->content()->isVisible();
  }));
  OverlayRoute* sheet = topRoute();
  root().overlay().showMessage(
      QStringLiteral("A message long enough to wrap onto a second line on a narrow window, and "
                     "on to a third one, and then some more words that no longer fit in it"),
      nullptr);
  const MessageBar& bar = root().overlay().messageBar();
  ASSERT_TRUE(waitUntil([&] { return bar.isVisible() && bar.cardGeometry().height() >= 54; }));
  spinFor(200ms);

  const QRect card = bar.cardGeometry();
  EXPECT_TRUE(QRect(QPoint(), window().size()).contains(card))
      << card.x() << "," << card.y() << " " << card.width() << "x" << card.height();
  EXPECT_EQ(card.right(), window().width() - MessageBar::rightMargin - 1);
  EXPECT_EQ(card.top(), int(container.read(overlayTopOffsetProvider)) + MessageBar::topGap);
  EXPECT_LE(card.width(), MessageBar::maximumWidth);
  QWidget* hit = widgetAt(card.center());
  EXPECT_TRUE(hit == &bar || bar.isAncestorOf(hit));
  EXPECT_EQ(topRoute(), sheet);
  EXPECT_LE(bar.text().linesAt(bar.text().width()).size(), MessageBar::maxLines);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MessagesInTheWindow,
                         testing::Values(Layout{"Wide", {1280, 800}}, Layout{"Narrow", {420, 760}}),
                         [](const testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
