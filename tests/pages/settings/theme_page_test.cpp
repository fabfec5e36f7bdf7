/*
 * Checks the theme page with a live theme binding, so that a click on the page changes the
 * settings and comes back as new colours, fonts and spacing on the same open page. The later tests
 * call the palette functions directly, without a window. The palette is a single grid widget whose
 * cells are reached by position: cell 0 stands for the system palette and cell n for entry n - 1
 * of the stored colour list.
 */
#include <QLayout>
#include <QToolButton>

#include "controls/card_header.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "controls/theme_binding.h"
#include "model/settings_providers.h"
#include "pages/settings/palette_grid.h"
#include "pages/settings/theme_operations.h"
#include "pages/settings/theme_settings_page.h"
#include "settings_page_fixture.h"

namespace {

using namespace theme_operations;

class ThemePageTest : public SettingsPageTest {
 protected:
  // The light mode is fixed so that the first brightness does not depend on the platform. The
  // binding member already exists when this body runs, so the change reaches it as an update.
  ThemePageTest() {
    ThemeProps light = ThemeProps::storedSettingsDefault();
    light.themeMode = ThemeMode::light;
    container.notifier(themeSettingProvider).setState(light);
  }

  ThemeSettingsPage* page() const { return top()->findChild<ThemeSettingsPage*>(); }
  void tapCell(int index) { click(page()->grid(), page()->grid()->cellRect(index).center()); }
  // This overload hides the fixture's one-argument click, which the using declaration below brings
  // back.
  void click(QWidget* widget, QPoint at) const {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }
  using SettingsPageTest::click;
  ThemeProps theme() { return container.read(themeSettingProvider); }

  ThemeBinding binding{container};
};

TEST_F(ThemePageTest, ChangingTheSeedOrTheModeRethemesTheOpenPage) {
  open(SettingsPage::theme);
  ThemeSettingsPage* shown = page();
  ASSERT_NE(shown, nullptr);
  // The scheme and window colour are copied before the click, because the page itself is rethemed
  // in place.
  const ColorScheme before = themeSchemeOf(*shown);
  const QColor windowBefore = shown->palette().color(QPalette::Window);
  EXPECT_EQ(before.brightness, Brightness::light);

  tapCell(1);
  EXPECT_EQ(theme().primaryColor, 0xFF795548u);
  const ColorScheme seeded = themeSchemeOf(*shown);
  EXPECT_NE(seeded.primary, before.primary);
  // The page must carry the very scheme of the binding, not merely another one than before.
  EXPECT_EQ(seeded, binding.scheme());
  EXPECT_EQ(page()->grid()->cells().selected, 1);

  click(shown->findChild<QToolButton*>("themeMode_dark"));
  EXPECT_EQ(theme().themeMode, ThemeMode::dark);
  EXPECT_EQ(themeSchemeOf(*shown).brightness, Brightness::dark);
  EXPECT_NE(shown->palette().color(QPalette::Window), windowBefore);
  EXPECT_TRUE(shown->findChild<QToolButton*>("themeMode_dark")->isChecked());
  EXPECT_FALSE(shown->findChild<QToolButton*>("themeMode_light")->isChecked());

  // The system palette's cell.
  tapCell(0);
  // No stored colour is how the system palette is chosen.
  EXPECT_EQ(theme().primaryColor, std::nullopt);
  EXPECT_EQ(page()->grid()->cells().selected, 0);
}

TEST_F(ThemePageTest, ResetButtonShowsOnlyAwayFromTheDefaultColors) {
  open(SettingsPage::theme);
  auto* reset = page()->findChild<QToolButton*>("themeColorReset");
  // isVisible() is right here because the page is shown; the button alone is hidden while the
  // colours are the defaults.
  EXPECT_FALSE(reset->isVisible());
  click(page()->findChild<QPushButton*>("schemeVariant"));
  choose("Vibrant");
  EXPECT_TRUE(waitUntil([&] { return theme().schemeVariant == SchemeVariant::vibrant; }));
  EXPECT_TRUE(reset->isVisible());
  EXPECT_EQ(page()->findChild<QPushButton*>("schemeVariant")->text(), "Vibrant");
  click(reset);
  click(button("Confirm"));
  EXPECT_TRUE(waitUntil([&] { return !reset->isVisible(); }));
  // The reset covers the scheme variant as well as the colours, so Vibrant is gone too.
  EXPECT_TRUE(hasDefaultColors(theme()));
}

TEST_F(ThemePageTest, ALongPressMarksAnEntryThatBackClearsAndDeleteRemoves) {
  open(SettingsPage::theme);
  ThemeSettingsPage* shown = page();
  PaletteGrid* grid = shown->grid();
  const QPoint cell = grid->cellRect(6).center();
  QTest::mousePress(grid, Qt::LeftButton, {}, cell);
  // The button stays pressed while the loop waits, since the mark comes from holding it. A release
  // before that would make it a plain tap.
  EXPECT_TRUE(waitUntil([&] { return shown->marked() == 6; }));
  QTest::mouseRelease(grid, Qt::LeftButton, {}, cell);
  EXPECT_EQ(grid->cellCount(), 8);
  // The first back only clears the mark. The sheet stays open, which the route count of 1
  // confirms.
  overlays->back();
  EXPECT_TRUE(waitUntil([&] { return !shown->marked(); }));
  EXPECT_EQ(overlays->routeCount(), 1);

  QTest::mousePress(grid, Qt::LeftButton, {}, cell);
  EXPECT_TRUE(waitUntil([&] { return shown->marked() == 6; }));
  QTest::mouseRelease(grid, Qt::LeftButton, {}, cell);
  click(grid, grid->deleteButtonRect(6).center());
  click(button("Confirm"));
  EXPECT_TRUE(waitUntil([&] { return !shown->marked(); }));
  QList<quint32> expected = ThemeProps::defaultPrimaryColors();
  // Cell 6 is entry 5 of the list, as cell 0 is the system palette.
  expected.removeAt(5);
  EXPECT_EQ(theme().primaryColors, expected);
  EXPECT_EQ(theme().primaryColor, std::nullopt);
}

TEST_F(ThemePageTest, TextScaleSliderFollowsOnlyWhileEnabledAndScalesTextsAndPaddingsAtOnce) {
  open(SettingsPage::theme);
  auto* slider = page()->findChild<QSlider*>("textScaleSlider");
  auto* value = page()->findChild<QLabel*>("textScaleValue");
  auto* rowTitle = row("Text Scaling")->findChild<QLabel*>("rowTitle");
  // The unscaled size is kept as the base: later sizes are compared with it and not with each
  // other, so going from 1.4 to 0.8 must not multiply the factors.
  const qreal textSize = rowTitle->font().pointSizeF();
  // A card header beside the page: its padding is a scaled spacing.
  CardHeader card({"Traffic", MaterialIcon::restore}, {});
  const auto padding = [&] { return card.layout()->contentsMargins().left(); };
  EXPECT_EQ(padding(), 16);
  EXPECT_FALSE(slider->isEnabled());
  EXPECT_EQ(value->text(), "100%");
  click(row("Text Scaling"));
  ASSERT_TRUE(slider->isEnabled());
  // The ends of the slider stand for the factors 1.4 and 0.8. The effects are read straight after
  // setValue, so they must not be delayed.
  slider->setValue(slider->maximum());
  EXPECT_EQ(theme().textScale, (TextScale{true, 1.4}));
  EXPECT_EQ(value->text(), "140%");
  EXPECT_DOUBLE_EQ(rowTitle->font().pointSizeF(), textSize * 1.4);
  EXPECT_EQ(padding(), 16) << "spacing never grows beyond its length";
  slider->setValue(slider->minimum());
  EXPECT_EQ(value->text(), "80%");
  EXPECT_DOUBLE_EQ(rowTitle->font().pointSizeF(), textSize * 0.8);
  // Spacing shrinks half as much as text: a fifth off the text is a tenth off 16, which gives 14.4
  // and, as a whole number of pixels, 14.
  EXPECT_EQ(padding(), 14) << "16 at 0.8: 14.4";
  click(row("Text Scaling"));
  // Switching off keeps the factor 0.8 for the next time, but fonts and paddings return to their
  // unscaled sizes.
  EXPECT_EQ(theme().textScale, (TextScale{false, 0.8}));
  EXPECT_DOUBLE_EQ(rowTitle->font().pointSizeF(), textSize) << "off: the platform's size";
  EXPECT_EQ(padding(), 16);
}

TEST(ThemeOperationsTest, DeletingThePrimaryColorFallsBackToTheDefaultSeedOrTheSystem) {
  ThemeProps theme = ThemeProps::storedSettingsDefault();
  theme.primaryColor = 0xFF795548;
  // The functions return a changed copy and leave theme as it is, so the later checks still start
  // from the full palette.
  const ThemeProps kept = withoutPaletteColor(theme, 0xFF795548);
  EXPECT_EQ(kept.primaryColor, defaultPrimaryColor);
  EXPECT_FALSE(kept.primaryColors.contains(0xFF795548));
  theme.primaryColor = defaultPrimaryColor;
  // When the default seed itself is the chosen colour and is deleted, it cannot be the fallback,
  // so the system palette takes over. Deleting an entry that is not chosen leaves the choice
  // alone.
  EXPECT_EQ(withoutPaletteColor(theme, defaultPrimaryColor).primaryColor, std::nullopt);
  EXPECT_EQ(withoutPaletteColor(theme, 0xFF665390).primaryColor, defaultPrimaryColor);
  // Adding a colour that the list already holds gives nullopt, while a new one is appended at the
  // end.
  EXPECT_EQ(withPaletteColor(theme, 0xFF665390), std::nullopt);
  EXPECT_EQ(withPaletteColor(theme, 0xFF123456)->primaryColors.last(), 0xFF123456u);
  EXPECT_TRUE(hasDefaultColors(theme));
  // The chosen colour is still the default here, so the shortened list alone makes the colours
  // count as changed.
  EXPECT_FALSE(hasDefaultColors(withoutPaletteColor(theme, 0xFF665390)));
  // 1.15 times 100 is slightly below 115 in a double, so the percentage has to be rounded; cutting
  // it off would give 114%.
  EXPECT_EQ(scalePercent(1.15), "115%");
  EXPECT_EQ(scalePercent(0.8), "80%");
  EXPECT_EQ(scalePercent(1.4), "140%");
}

}  // namespace
