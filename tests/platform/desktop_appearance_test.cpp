#include <gtest/gtest.h>

#include <QDBusConnection>

#include "platform/desktop_appearance.h"
#include "portal_settings.h"
#include "test_support.h"

namespace {

using Preference = DesktopAppearance::Preference;

// The first read arrives asynchronously, so each step waits for the expected value before setting
// the next scheme.
TEST(DesktopAppearance, ReadsThePortalsSchemeAndFollowsItsChanges) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
  PortalSettings portal(2);
  ASSERT_TRUE(portal.registered());
  DesktopAppearance appearance(portal.service);
  int changes = 0;
  QObject::connect(&appearance, &DesktopAppearance::changed, [&] { ++changes; });
  EXPECT_TRUE(waitUntil([&] { return appearance.preference() == Preference::light; }));
  portal.setScheme(1);
  EXPECT_TRUE(waitUntil([&] { return appearance.preference() == Preference::dark; }));
  portal.setScheme(0);
  EXPECT_TRUE(waitUntil([&] { return appearance.preference() == Preference::none; }));
  // The initial read counts as a change too: unknown to light, light to dark, dark to none.
  EXPECT_EQ(changes, 3);
}

TEST(DesktopAppearance, WithoutAPortalThePreferenceStaysUnknown) {
  DesktopAppearance appearance(QStringLiteral("org.quorvane.test.NoPortal"));
  spinFor(std::chrono::milliseconds(200));
  EXPECT_FALSE(appearance.preference());
}

}  // namespace
