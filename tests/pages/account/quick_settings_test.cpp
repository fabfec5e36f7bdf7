/*
 * Checks the login screen's quick settings by opening their menus and dialogs and reading the
 * result from the shared provider container. A click on a row's button opens an overlay,
 * pressInMenu picks an entry there, and the choice reaches the container on a later turn of the
 * event loop. The buttons are then read back, to show that they follow the container and not just
 * the click.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "account_fixture.h"
#include "controls/overlay_route.h"
#include "controls/toggle_switch.h"
#include "model/settings_providers.h"
#include "pages/account/login_color_dialog.h"
#include "pages/account/login_menu_option.h"
#include "pages/account/login_quick_settings.h"
#include "pages/account/login_quick_settings_row.h"
#include "pages/account/quick_menu_panel.h"
#include "pages/account/quick_tile_button.h"
#include "test_support.h"

namespace {

// Waits for the top overlay's content and presses its child with the name.
void pressInMenu(OverlayHost& overlay, const QString& name) {
  // A failed assertion here leaves this helper but not the calling test, which goes on to its own
  // checks.
  ASSERT_TRUE(waitUntil([&] { return overlay.topRoute() != nullptr; }));
  auto* target = overlay.topRoute()->content()->findChild<QAbstractButton*>(name);
  ASSERT_NE(target, nullptr) << name.toStdString();
  QTest::mouseClick(target, Qt::LeftButton);
  // The press has to close the menu too; otherwise the next click on a button would meet the old
  // one still open.
  ASSERT_TRUE(waitUntil([&] { return overlay.topRoute() == nullptr; }));
  // The choice is handed on a later turn of the event loop.
  spinFor(50ms);
}

}  // namespace

// Setting a mode other than the starting one puts a dot on the button.
TEST(LoginQuickSettingsTest, TheThemeMenuSetsTheModeAndTheButtonShowsIt) {
  AccountFixture fixture(false);
  auto* row = new LoginQuickSettingsRow(fixture.container, *fixture.overlay, [] { return true; });
  fixture.show(row);
  EXPECT_FALSE(row->themeButton()->dot());
  QTest::mouseClick(row->themeButton(), Qt::LeftButton);
  pressInMenu(*fixture.overlay, QStringLiteral("quickMenuRow_dark"));
  EXPECT_EQ(fixture.container.read(themeSettingProvider).themeMode, ThemeMode::dark);
  EXPECT_TRUE(row->themeButton()->dot());

  // Pure black can be turned on from its row and off again from the switch inside it, so both
  // parts act on the same setting.
  QTest::mouseClick(row->themeButton(), Qt::LeftButton);
  pressInMenu(*fixture.overlay, QStringLiteral("quickMenuRow_pureBlack"));
  EXPECT_TRUE(fixture.container.read(themeSettingProvider).pureBlack);
  QTest::mouseClick(row->themeButton(), Qt::LeftButton);
  pressInMenu(*fixture.overlay, QStringLiteral("pureBlackSwitch"));
  EXPECT_FALSE(fixture.container.read(themeSettingProvider).pureBlack);
}

TEST(LoginQuickSettingsTest, TheColourDialogChoosesAndClearsTheColour) {
  AccountFixture fixture(false);
  ThemeProps theme;
  // Puts in a default theme, so the checks on the selected option and the list of colours rest on
  // known values.
  fixture.container.notifier(themeSettingProvider).setState(theme);
  auto* dialog = new LoginColorDialog(fixture.container, true);
  // The result is held as a task and awaited after the click. Awaiting it here would block, as
  // nothing would yet have answered the dialog.
  auto choosing = fixture.overlay->showDialog<qint64>(dialog, &fixture.window);
  EXPECT_TRUE(dialog->findChild<LoginMenuOption*>(QStringLiteral("colorOption0"))->isSelected());
  auto* second = dialog->findChild<LoginMenuOption*>(QStringLiteral("colorOption2"));
  QTest::mouseClick(second, Qt::LeftButton);
  // Option numbers run one ahead of the colour list: colorOption0 is the one selected when the
  // theme is at its defaults, so colorOption2 gives the colour at index 1.
  EXPECT_EQ(await(std::move(choosing)), std::optional<qint64>(theme.primaryColors.at(1)));

  auto* cancelled = new LoginColorDialog(fixture.container, false);
  auto dismissing = fixture.overlay->showDialog<qint64>(cancelled, &fixture.window);
  QTest::mouseClick(cancelled->findChild<QPushButton*>(QStringLiteral("colorCancel")),
                    Qt::LeftButton);
  // Cancelling gives no value at all, which the caller can tell apart from a chosen colour.
  EXPECT_EQ(await(std::move(dismissing)), std::nullopt);
  // The width limit is inclusive: 600 still has four columns, and 601 has eight.
  EXPECT_EQ(login_quick_settings::colorGridColumns(600), 4);
  EXPECT_EQ(login_quick_settings::colorGridColumns(601), 8);
}

TEST(LoginQuickSettingsTest, TheLanguageMenuStoresTheChosenLocale) {
  AccountFixture fixture(false);
  auto* row = new LoginQuickSettingsRow(fixture.container, *fixture.overlay, [] { return true; });
  fixture.show(row);
  QTest::mouseClick(row->languageButton(), Qt::LeftButton);
  pressInMenu(*fixture.overlay, QStringLiteral("quickMenuRow_zh_CN"));
  EXPECT_EQ(fixture.container.read(appSettingProvider).locale, QStringLiteral("zh_CN"));
  EXPECT_EQ(row->languageButton()->text(), QStringLiteral("中文简体"));
  QTest::mouseClick(row->languageButton(), Qt::LeftButton);
  pressInMenu(*fixture.overlay, QStringLiteral("quickMenuRow_system"));
  // The system entry removes the stored locale instead of storing a name for it, and the button
  // then has no text.
  EXPECT_EQ(fixture.container.read(appSettingProvider).locale, std::nullopt);
  EXPECT_EQ(row->languageButton()->text(), QString());

  AppSettingProps german = fixture.container.read(appSettingProvider);
  german.locale = QStringLiteral("de");
  fixture.container.notifier(appSettingProvider).setState(german);
  // "de" matches no language value of the menu, so none counts as current, while the button falls
  // back to showing the stored code itself.
  EXPECT_EQ(login_quick_settings::currentLanguageValue(fixture.container), std::nullopt);
  EXPECT_EQ(row->languageButton()->text(), QStringLiteral("de"));
}

// One short row and one long row share the panel, and the long one also carries a switch, so the
// width must cover text and switch together.
TEST(LoginQuickSettingsTest, AMenuIsAsWideAsItsLongestRow) {
  AccountFixture fixture(false);
  QuickMenuPanel panel;
  const QString longText = QStringLiteral("Режим чистого черного с длинной подписью");
  panel.addRow(
      QStringLiteral("short"), 0, &ColorScheme::onSurface, [] { return QString("A"); }, false);
  QWidget* row = panel.addRow(
      QStringLiteral("long"), 0, &ColorScheme::onSurface, [longText] { return longText; }, false,
      new ToggleSwitch(false));
  // The size hint is taken after both rows are added, since it depends on them.
  panel.resize(panel.sizeHint());
  panel.show();
  ASSERT_TRUE(waitUntil([&] { return panel.isVisible(); }));
  EXPECT_GT(panel.width(), 240);
  const auto labels = row->findChildren<QLabel*>();
  const auto text = std::find_if(labels.begin(), labels.end(),
                                 [&](QLabel* label) { return label->text() == longText; });
  ASSERT_NE(text, labels.end());
  // A label at least as wide as its own hint has room for the whole text, so nothing is cut off.
  EXPECT_GE((*text)->width(), (*text)->sizeHint().width());
}
