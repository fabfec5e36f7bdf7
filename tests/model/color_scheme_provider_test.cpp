/*
 * Checks which seed colour the scheme provider uses and when it tells its listeners. Each test
 * builds its own container and overrides the theme setting or the system colours before reading,
 * so nothing from the platform enters the result. The expected schemes come from the generator
 * itself, which leaves only the choice of seed, brightness and variant under test. The last test
 * looks at how a request identifies a member of the provider family.
 */
#include <gtest/gtest.h>

#include "model/color_scheme_generator.h"
#include "model/color_scheme_providers.h"
#include "model/settings_providers.h"
#include "test_support.h"

namespace {

// The colours all differ, so a wrong choice of source cannot pass by producing the same scheme.
constexpr quint32 kStored = 0xFF795548;
constexpr quint32 kGiven = 0xFFABD397;
constexpr quint32 kAccent = 0xFF665390;
constexpr quint32 kLightPalette = 0xFFD8C0C3;
constexpr quint32 kDarkPalette = 0xFFBBC9CC;

TEST(GenColorSchemeProvider, ChoosesTheSeedInOrder) {
  struct Case {
    const char* what;
    ColorSchemeRequest request;
    std::optional<quint32> stored;
    SystemColors system;
    quint32 seed;
  };
  // The order of the values is light palette, dark palette, accent.
  const SystemColors palette{kLightPalette, kDarkPalette, kAccent};
  const SystemColors accentOnly{{}, {}, kAccent};
  // A given seed wins whatever the flag says. Next comes the stored colour, unless the flag skips
  // it, then the palette for the brightness, then the accent, and last 0xFF1976D2. With the flag
  // on, light brightness and a full palette, kStored is passed over and kLightPalette is used.
  const QList<Case> cases{
      {"given seed", {Brightness::light, kGiven, false}, kStored, palette, kGiven},
      {"given seed, flag on", {Brightness::dark, kGiven, true}, kStored, palette, kGiven},
      {"stored colour", {Brightness::light, {}, false}, kStored, palette, kStored},
      {"stored colour ignored", {Brightness::light, {}, true}, kStored, palette, kLightPalette},
      {"dark palette", {Brightness::dark, {}, false}, {}, palette, kDarkPalette},
      {"accent", {Brightness::dark, {}, true}, kStored, accentOnly, kAccent},
      {"nothing reported", {Brightness::light, {}, false}, {}, SystemColors{}, 0xFF1976D2},
  };
  for (const Case& c : cases) {
    ProviderContainer container;
    ThemeProps theme;
    theme.primaryColor = c.stored;
    // One fixed variant for every case shows that it is taken from the theme setting, since the
    // request does not carry one.
    theme.schemeVariant = SchemeVariant::vibrant;
    container.setStartValue(themeSettingProvider, theme);
    container.setStartValue(systemColorsProvider, c.system);
    EXPECT_EQ(container.read(genColorSchemeProvider(c.request)),
              generateColorScheme(c.seed, c.request.brightness, SchemeVariant::vibrant))
        << c.what;
  }
}

TEST(GenColorSchemeProvider, FollowsTheStoredColourAndVariant) {
  ProviderContainer container;
  container.setStartValue(themeSettingProvider, ThemeProps::storedSettingsDefault());
  const auto member = genColorSchemeProvider({Brightness::dark, {}, false});
  QList<ColorScheme> heard;
  // The subscription must stay alive for the rest of the test; heard collects only changes made
  // after this point.
  const Subscription subscription = container.listen(
      member, [&](const ColorScheme&, const ColorScheme& next) { heard.append(next); });
  EXPECT_EQ(container.read(member),
            generateColorScheme(0xFF1976D2, Brightness::dark, SchemeVariant::content));

  auto& theme = container.notifier(themeSettingProvider);
  theme.updateNotifierState([](ThemeProps p) {
    p.pureBlack = true;
    p.textScale.enable = true;
    return p;
  });
  // Both changed settings belong to the theme but not to the scheme, so the listener must stay
  // silent.
  EXPECT_TRUE(heard.isEmpty());
  theme.updateNotifierState([](ThemeProps p) {
    p.primaryColor = kStored;
    return p;
  });
  theme.updateNotifierState([](ThemeProps p) {
    p.schemeVariant = SchemeVariant::monochrome;
    return p;
  });
  ASSERT_EQ(heard.size(), 2);
  // The first change touched the colour alone, so the variant is still content; the second keeps
  // the new colour.
  EXPECT_EQ(heard[0], generateColorScheme(kStored, Brightness::dark, SchemeVariant::content));
  EXPECT_EQ(heard[1], generateColorScheme(kStored, Brightness::dark, SchemeVariant::monochrome));
}

// Two members built apart from equal requests must share a key, and a difference in the flag alone
// must give another one even though the given seed leads both to the same scheme.
TEST(GenColorSchemeProvider, MembersAreKeyedByTheirRequest) {
  const auto first = genColorSchemeProvider({Brightness::light, kGiven, true});
  const auto same = genColorSchemeProvider({Brightness::light, kGiven, true});
  const auto other = genColorSchemeProvider({Brightness::light, kGiven, false});
  EXPECT_EQ(first.key(), same.key());
  EXPECT_NE(first.key(), other.key());
  EXPECT_TRUE(first.name().startsWith(u"genColorSchemeProviderColorSchemeRequest("));
}

}  // namespace
