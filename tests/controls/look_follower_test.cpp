/*
 * Checks that widgets bound to the theme and the language change by themselves when a setting in a
 * ProviderContainer changes. The fixture holds one container with a theme and a locale binding
 * over it; the first test writes a setting through a notifier and reads the widgets on the next
 * line, with no event loop turn between, so the update has to arrive before the setter returns.
 * The second calls broadcastLookChange itself to check the order of the callbacks. UiText and the
 * style template are checked without the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/locale_binding.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/theme.h"
#include "controls/theme_binding.h"
#include "controls/theme_style_sheet.h"
#include "controls/ui_text.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "test_support.h"

namespace {

// The app's theme and language bindings over a container of their own; the application goes
// back to English and unthemed afterwards.
class LookTest : public testing::Test {
 protected:
  // The bindings come from member initialisers, so they exist before this body runs, and the start
  // values go into a container they already hold.
  LookTest() {
    ThemeProps theme = ThemeProps::storedSettingsDefault();
    theme.themeMode = ThemeMode::light;
    container.setStartValue(themeSettingProvider, theme);
    container.setStartValue(systemBrightnessProvider, Brightness::light);
    AppSettingProps settings;
    settings.locale = QStringLiteral("en");
    container.setStartValue(appSettingProvider, settings);
  }
  // Messages, style sheet and palette belong to the whole process and would reach the next test in
  // this binary. The bindings go before the reset, while the container still lives.
  ~LookTest() override {
    locale.reset();
    theme.reset();
    loadMessages(*parseLocale(QStringLiteral("en")));
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
  }

  template <typename F>
  void changeTheme(F change) {
    container.notifier(themeSettingProvider).updateNotifierState(change);
  }
  // No value clears the stored choice instead of naming a language.
  void chooseLocale(const std::optional<QString>& name) {
    container.notifier(appSettingProvider).updateNotifierState([name](AppSettingProps settings) {
      settings.locale = name;
      return settings;
    });
  }

  // Declared first because both bindings take it in their initialisers; members are destroyed in
  // reverse, so it also outlives them.
  ProviderContainer container;
  std::unique_ptr<ThemeBinding> theme = std::make_unique<ThemeBinding>(container);
  std::unique_ptr<LocaleBinding> locale = std::make_unique<LocaleBinding>(container);
};

// The colour of the icon's opaque middle: the icon font's glyph is drawn in one colour.
QRgb inkOf(const QPixmap& pixmap) {
  // Edge pixels are blended and have an alpha below 255, so the scan skips them and takes the
  // first opaque one. With none it gives 0, which cannot equal an expected colour, because
  // QColor::rgb() has alpha 255.
  const QImage image = pixmap.toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255) return image.pixel(x, y) | 0xFF000000u;
  return 0;
}

TEST_F(LookTest, BoundTextsColoursIconsAndFontsFollowEverySwitch) {
  QWidget window;
  auto* title = textLabel(&AppMessages::login, &window);
  bindPixelFont(*title, 20);
  bindTextColor(*title, &ColorScheme::primary);
  auto* icon = new QLabel(&window);
  bindIcon(*icon, 0xE5CA, &ColorScheme::onSurfaceVariant);
  auto* button = new QToolButton(&window);
  bindToolTip(*button, [] { return appMessages().nullTip(appMessages().proxies()); });
  // A widget made and kept hidden follows too, as the home shell's kept pages do.
  QWidget kept;
  auto* keptText = textLabel(&AppMessages::settings, &kept);
  window.show();

  // The scheme is read afresh on each call, so the expected colours move with the switch just
  // made.
  const auto expectScheme = [&](const char* what) {
    const ColorScheme& scheme = theme->scheme();
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor::fromRgba(scheme.primary))
        << what;
    EXPECT_EQ(inkOf(icon->pixmap()), QColor::fromRgba(scheme.onSurfaceVariant).rgb()) << what;
  };
  expectScheme("start");
  changeTheme([](ThemeProps p) {
    p.themeMode = ThemeMode::dark;
    return p;
  });
  EXPECT_EQ(theme->scheme().brightness, Brightness::dark);
  expectScheme("dark");
  changeTheme([](ThemeProps p) {
    p.primaryColor = 0xFFE53935;
    return p;
  });
  expectScheme("seed");

  EXPECT_EQ(title->text(), "Login");
  chooseLocale(QStringLiteral("zh_CN"));
  // Checking that the text differs from "Login" matters: if the switch did nothing, both sides of
  // the next comparison could still be English.
  const QString chinese = lookupMessage(QStringLiteral("Login"), QStringLiteral("login"));
  EXPECT_NE(chinese, "Login");
  EXPECT_EQ(title->text(), chinese);
  EXPECT_EQ(keptText->text(),
            lookupMessage(QStringLiteral("Settings"), QStringLiteral("settings")));
  EXPECT_EQ(button->toolTip(), appMessages().nullTip(appMessages().proxies()));
  chooseLocale(std::nullopt);
  chooseLocale(QStringLiteral("en"));
  EXPECT_EQ(title->text(), "Login");

  EXPECT_EQ(title->font().pixelSize(), 20);
  // 20 px at a factor of 1.3 gives 26 px.
  changeTheme([](ThemeProps p) {
    p.textScale = {true, 1.3};
    return p;
  });
  EXPECT_DOUBLE_EQ(appTextScale(), 1.3);
  EXPECT_EQ(title->font().pixelSize(), 26);
  // Only the flag changes, the 1.3 stays stored. The return to exactly 20 shows that sizes are
  // worked out from the bound 20, not from the 26 last set.
  changeTheme([](ThemeProps p) {
    p.textScale.enable = false;
    return p;
  });
  EXPECT_EQ(title->font().pixelSize(), 20) << "off: the platform's factor, 1";
}

TEST_F(LookTest, ParentsFollowFirstAndARebuildSkipsWhatItRemoved) {
  QWidget window;
  auto* parent = new QWidget(&window);
  auto* child = new QWidget(parent);
  QStringList order;
  // A sibling of parent that parent's callback deletes during the broadcast; the QPointer turns
  // null when that happens.
  QPointer<QWidget> removable = new QWidget(&window);
  int removableRuns = 0;
  bool removing = false;
  followLook(*removable, [&](const Look&) { ++removableRuns; });
  // The child is registered before its parent on purpose, so the expected order cannot come from
  // the order of registration.
  followLook(*child, [&](const Look&) { order << "child"; });
  followLook(*parent, [&](const Look&) {
    order << "parent";
    if (removing) delete removable.data();
  });
  // Runs made while registering do not count; only those of the broadcast below do.
  order.clear();
  removableRuns = 0;
  removing = true;
  broadcastLookChange();
  EXPECT_EQ(order, (QStringList{"parent", "child"}));
  EXPECT_FALSE(removable);
  EXPECT_EQ(removableRuns, 0);
}

TEST(UiText, MessagesAreLookedUpWhenShownAndFixedTextsStay) {
  // The three sources a UiText takes here: a message member, a function that composes a text, and
  // a literal.
  const UiText message = &AppMessages::login;
  const UiText composed = [] { return appMessages().nullTip(appMessages().proxies()); };
  const UiText fixed = "DNS";
  EXPECT_EQ(message(), appMessages().login());
  EXPECT_EQ(composed(), appMessages().nullTip(appMessages().proxies()));
  EXPECT_EQ(fixed(), "DNS");
  // An empty UiText tests false, yet may be called and gives an empty string.
  EXPECT_FALSE(static_cast<bool>(UiText()));
  EXPECT_EQ(UiText()(), QString());
  static_assert(!std::is_convertible_v<QString, UiText>, "a looked-up text would go stale");
}

TEST(LookStyleSheet, FillsRolesAlphasAndScaledTextSizes) {
  const ColorScheme scheme =
      generateColorScheme(0xFF1976D2, Brightness::light, SchemeVariant::content);
  // Size 12 at a factor of 1.5 gives 18px. The number after the slash is the alpha and comes last
  // in the written colour, so looking for ", 51)" leaves the colour channels open.
  const QString sheet = expandStyleTemplate(
      u"color: {primary}; background: {onSurface/51}; font-size: {text:12}; x: {nothing}", scheme,
      1.5);
  EXPECT_TRUE(sheet.contains(QStringLiteral("color: ") + QColor::fromRgba(scheme.primary).name()));
  EXPECT_TRUE(sheet.contains(QStringLiteral(", 51)")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("font-size: 18px")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("{nothing}"))) << "not a role: left for the parser";
}

}  // namespace
