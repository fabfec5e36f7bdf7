#include <gtest/gtest.h>

#include "app_window_fixture.h"
#include "l10n/message_catalogue.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

class AccountToolsEntry : public AppWindowTest {
 protected:
  QWidget* toolsEntry() const {
    return shown(appMessages().tools() + appMessages().settings(),
                 home().pageOf(PageLabel::profile));
  }
};

// The account page offers the tools entry on the narrow layout only, and follows a resize across
// 600 px both ways while it stays the shown page.
TEST_F(AccountToolsEntry, FollowsTheLayoutAcrossAResize) {
  openHome({1280, 800});
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  ASSERT_TRUE(waitUntil([&] { return shown(appMessages().changePassword()) != nullptr; }));
  EXPECT_EQ(toolsEntry(), nullptr);

  resizeWindow({420, 760});
  ASSERT_TRUE(waitUntil([&] { return toolsEntry() != nullptr; }))
      << "narrowed, the page gives no way to the settings";
  EXPECT_EQ(home().shownPage(), PageLabel::profile);

  resizeWindow({1280, 800});
  EXPECT_TRUE(waitUntil([&] {
    return toolsEntry() == nullptr && shown(appMessages().changePassword()) != nullptr;
  })) << "widened, the page keeps the narrow layout's entry";
}

}  // namespace
