#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QLabel>

#include "controls/look_bindings.h"
#include "controls/theme_binding.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "portal_settings.h"
#include "shell/system_brightness.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

using Preference = DesktopAppearance::Preference;

// An explicit preference wins over the brightness at start; an absent one and "none" both fall
// back to it.
TEST(SystemBrightness, TheDesktopsPreferenceElseTheBrightnessAtStart) {
  const struct {
    std::optional<Preference> preference;
    Brightness atStart;
    Brightness expected;
  } cases[] = {
      {std::nullopt, Brightness::dark, Brightness::dark},
      {Preference::none, Brightness::dark, Brightness::dark},
      {Preference::none, Brightness::light, Brightness::light},
      {Preference::dark, Brightness::light, Brightness::dark},
      {Preference::light, Brightness::dark, Brightness::light},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemBrightness::of(c.preference, c.atStart), c.expected);
}

// The "system" mode switches with the desktop while the app runs, and a widget made before the
// switch takes the new scheme's colours.
TEST(SystemBrightness, ADesktopSwitchReachesTheSystemThemeMode) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
  PortalSettings portal(2);
  ASSERT_TRUE(portal.registered());
  ProviderContainer container;
  ThemeProps theme = ThemeProps::storedSettingsDefault();
  // Only the system mode follows the desktop, so the stored theme is set to it before the binding
  // reads the container.
  theme.themeMode = ThemeMode::system;
  container.setStartValue(themeSettingProvider, theme);
  container.setStartValue(systemBrightnessProvider, Brightness::light);
  container.setStartValue(appSettingProvider, AppSettingProps{});
  {
    ThemeBinding binding(container);
    QLabel label;
    bindTextColor(label, &ColorScheme::onSurface);
    const auto textIsLight = [&] {
      // Lightness runs from 0 to 255, and light text means that the dark scheme is in use.
      return label.palette().color(QPalette::WindowText).lightness() > 128;
    };
    EXPECT_FALSE(textIsLight());
    DesktopAppearance appearance(portal.service);
    SystemBrightness brightness(appearance, container, Brightness::light);
    // The first answer (light) comes before the desktop switches.
    ASSERT_TRUE(waitUntil([&] { return appearance.preference() == Preference::light; }));
    // In the portal's colour-scheme setting 1 asks for dark and 0 states no preference, so the
    // later 0 returns to the light brightness given at start.
    portal.setScheme(1);
    EXPECT_TRUE(waitUntil([&] { return lookOf(label).isDark(); }));
    EXPECT_TRUE(textIsLight());
    portal.setScheme(0);
    EXPECT_TRUE(waitUntil([&] { return !lookOf(label).isDark(); })) << "neither: as at start";
    EXPECT_FALSE(textIsLight());
  }
  // Style sheet and palette belong to the whole application and would otherwise carry over into
  // later tests. The scope above has already ended the binding.
  qApp->setStyleSheet(QString());
  QApplication::setPalette(QPalette());
}

}  // namespace
