/*
 * Saves pictures of settings pages in several themes to a folder named by the environment, and is
 * skipped without one. Each shot opens a page, lets it settle, grabs it and closes it again, so
 * that one sheet is open at a time.
 */
#include <QDir>

#include "controls/theme_binding.h"
#include "model/settings_providers.h"
#include "settings_page_fixture.h"

namespace {

// Renders the screenshots in docs/ when QUORVANE_SCREENSHOTS names the folder.
class ScreenshotTest : public SettingsPageTest {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    // A skip in SetUp also keeps the test body from running.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVANE_SCREENSHOTS is not set";
    window.resize(400, 940);
    // The area got its size in the fixture's constructor, at 1000 by 700, so it is fitted to the
    // narrow window again.
    area->setGeometry(window.rect());
  }

  void shoot(SettingsPage page, const QString& name) {
    QWidget* shown = open(page);
    // Gives the opening sheet and a theme change time to finish before the grab.
    spinFor(100ms);
    ASSERT_TRUE(shown->grab().save(QDir(folder).filePath(name)));
    overlays->back();
    ASSERT_TRUE(waitForOverlays(0));
  }

  void theme(quint32 seed, ThemeMode mode) {
    container.notifier(themeSettingProvider).updateNotifierState([=](ThemeProps props) {
      props.primaryColor = seed;
      props.themeMode = mode;
      return props;
    });
  }

  QString folder;
  ThemeBinding binding{container};
};

TEST_F(ScreenshotTest, SettingsPages) {
  theme(0xFF1976D2, ThemeMode::light);
  shoot(SettingsPage::network, "settings-network.png");
  shoot(SettingsPage::dns, "settings-dns.png");
  shoot(SettingsPage::theme, "settings-theme-blue-light.png");
  theme(0xFF1976D2, ThemeMode::dark);
  shoot(SettingsPage::theme, "settings-theme-blue-dark.png");
  theme(0xFF795548, ThemeMode::light);
  shoot(SettingsPage::theme, "settings-theme-brown-light.png");
  theme(0xFF795548, ThemeMode::dark);
  shoot(SettingsPage::theme, "settings-theme-brown-dark.png");
}

}  // namespace
