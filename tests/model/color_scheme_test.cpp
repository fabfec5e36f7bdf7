/*
 * Checks the colour mathematics beneath the themes, the schemes generated from a seed and the two
 * helpers that darken them. The conversion between ARGB and hue, chroma and tone is tested first,
 * because the later tests measure generated colours with it. The role tables state the tone, hue
 * shift and chroma wanted, and the tests walk them over seeds, variants and both brightnesses
 * through pointers to scheme members. Contrast is then measured on the finished colours, and the
 * pure black scheme is compared with the dark scheme it comes from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/color_scheme_generator.h"
#include "model/color_space.h"
#include "model/contrast.h"
#include "model/darken_color.h"
#include "model/hct.h"
#include "model/pure_black_scheme.h"
#include "test_support.h"

namespace {

using Role = quint32 ColorScheme::*;

// The seeds range from strong blue, yellow and red to pale and brownish tones, so both wide and
// narrow parts of the gamut are reached.
const QList<quint32> kSeeds{0xFF1976D2, 0xFF795548, 0xFFFFFF00, 0xFFABD397,
                            0xFF665390, 0xFFD8C0C3, 0xFFE53935};

const QList<SchemeVariant> kVariants{
    SchemeVariant::tonalSpot, SchemeVariant::fidelity, SchemeVariant::monochrome,
    SchemeVariant::neutral,   SchemeVariant::vibrant,  SchemeVariant::expressive,
    SchemeVariant::content,   SchemeVariant::rainbow,  SchemeVariant::fruitSalad};

// Gives the shorter way round the circle, at most 180: hues 359 and 1 differ by 358, which becomes
// 2. The remainder lets callers pass sums outside 0 to 360; 337 against -23 differs by 360 and
// gives 0.
double hueDistance(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

TEST(Hct, MatchesPublishedCam16FiguresAndRoundTrips) {
  struct Case {
    quint32 argb;
    double hue, chroma, tone;
  };
  for (const Case& c :
       {Case{0xFFFF0000, 27.41, 113.36, 53.24}, Case{0xFF00FF00, 142.14, 108.41, 87.74},
        Case{0xFF0000FF, 282.79, 87.23, 32.30}, Case{0xFFFFFFFF, 209.49, 2.87, 100.0}}) {
    const Hct hct = Hct::fromArgb(c.argb);
    EXPECT_NEAR(hct.hue, c.hue, 0.05) << std::hex << c.argb;
    EXPECT_NEAR(hct.chroma, c.chroma, 0.05) << std::hex << c.argb;
    EXPECT_NEAR(hct.tone, c.tone, 0.05) << std::hex << c.argb;
  }
  // Steps of 17 run from 0 to 255 inclusive, which is 16 levels a channel and 4096 colours, and
  // each must come back bit for bit.
  for (int r = 0; r < 256; r += 17) {
    for (int g = 0; g < 256; g += 17) {
      for (int b = 0; b < 256; b += 17) {
        const quint32 argb = argbFromRgb(r, g, b);
        EXPECT_EQ(Hct::fromArgb(argb).toArgb(), argb) << std::hex << argb;
      }
    }
  }
}

TEST(Hct, OutOfGamutChromaKeepsHueAndTone) {
  for (const double hue : {0.0, 90.0, 150.0, 270.0}) {
    for (const double tone : {10.0, 50.0, 95.0}) {
      // A chroma of 200 lies outside what sRGB can show, so the conversion has to give way on
      // chroma. Going to ARGB and back measures the colour that was really produced.
      const Hct found = Hct::fromArgb(Hct{hue, 200.0, tone}.toArgb());
      EXPECT_NEAR(found.tone, tone, 0.5) << hue << " " << tone;
      EXPECT_LT(found.chroma, 200.0);
      // Near grey the hue is ill defined: rounding a channel by one step can turn it far round, so
      // it is compared only where enough chroma is left.
      if (found.chroma > 10.0) {
        EXPECT_LT(hueDistance(found.hue, hue), 3.0) << hue << " " << tone;
      }
    }
  }
  // At tones 0 and 100 there is no room for colour, so hue and chroma are ignored and the result
  // is exact black or white.
  EXPECT_EQ(Hct({120.0, 40.0, 0.0}).toArgb(), 0xFF000000u);
  EXPECT_EQ(Hct({120.0, 40.0, 100.0}).toArgb(), 0xFFFFFFFFu);
}

// The tones of the roles in light and dark schemes; the variants change only the primary roles.
struct RoleTone {
  const char* name;
  Role role;
  double light, dark;
};

// Each row gives the tone for a light scheme and then for a dark one. Roles that a variant treats
// differently are overridden in expectedTone, so a changed tone may need an edit in both places.
const QList<RoleTone> kRoleTones{
    {"primary", &ColorScheme::primary, 40, 80},
    {"onPrimary", &ColorScheme::onPrimary, 100, 20},
    {"primaryContainer", &ColorScheme::primaryContainer, 90, 30},
    {"onPrimaryContainer", &ColorScheme::onPrimaryContainer, 10, 90},
    {"inversePrimary", &ColorScheme::inversePrimary, 80, 40},
    {"secondary", &ColorScheme::secondary, 40, 80},
    {"onSecondary", &ColorScheme::onSecondary, 100, 20},
    {"secondaryContainer", &ColorScheme::secondaryContainer, 90, 30},
    {"onSecondaryContainer", &ColorScheme::onSecondaryContainer, 10, 90},
    {"tertiary", &ColorScheme::tertiary, 40, 80},
    {"onTertiary", &ColorScheme::onTertiary, 100, 20},
    {"tertiaryContainer", &ColorScheme::tertiaryContainer, 90, 30},
    {"onTertiaryContainer", &ColorScheme::onTertiaryContainer, 10, 90},
    {"error", &ColorScheme::error, 40, 80},
    {"onError", &ColorScheme::onError, 100, 20},
    {"errorContainer", &ColorScheme::errorContainer, 90, 30},
    {"onErrorContainer", &ColorScheme::onErrorContainer, 10, 90},
    {"surface", &ColorScheme::surface, 98, 6},
    {"onSurface", &ColorScheme::onSurface, 10, 90},
    {"surfaceVariant", &ColorScheme::surfaceVariant, 90, 30},
    {"onSurfaceVariant", &ColorScheme::onSurfaceVariant, 30, 80},
    {"surfaceDim", &ColorScheme::surfaceDim, 87, 6},
    {"surfaceBright", &ColorScheme::surfaceBright, 98, 24},
    {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest, 100, 4},
    {"surfaceContainerLow", &ColorScheme::surfaceContainerLow, 96, 10},
    {"surfaceContainer", &ColorScheme::surfaceContainer, 94, 12},
    {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh, 92, 17},
    {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest, 90, 22},
    {"inverseSurface", &ColorScheme::inverseSurface, 20, 90},
    {"onInverseSurface", &ColorScheme::onInverseSurface, 95, 20},
    {"outline", &ColorScheme::outline, 50, 60},
    {"outlineVariant", &ColorScheme::outlineVariant, 80, 30},
    {"shadow", &ColorScheme::shadow, 0, 0},
    {"scrim", &ColorScheme::scrim, 0, 0},
    {"surfaceTint", &ColorScheme::surfaceTint, 40, 80},
};

// The tone a variant asks of a role, or none when it follows from contrast alone.
std::optional<double> expectedTone(const RoleTone& entry, SchemeVariant variant, bool dark,
                                   double seedTone) {
  const QString name = QString::fromLatin1(entry.name);
  // Roles not named in this branch drop through to the table: inversePrimary in a dark monochrome
  // scheme is still expected at 40.
  if (variant == SchemeVariant::monochrome) {
    if (name == u"primary" || name == u"surfaceTint") return dark ? 100 : 0;
    if (name == u"onPrimary") return dark ? 10 : 90;
    if (name == u"primaryContainer") return dark ? 85 : 25;
    if (name == u"onPrimaryContainer") return dark ? 0 : 100;
  }
  if (variant == SchemeVariant::content || variant == SchemeVariant::fidelity) {
    // The container carries the seed's own tone, the same in light and dark; a seed of tone 49
    // asks for 49 in place of 90 or 30.
    if (name == u"primaryContainer") return seedTone;
    // The text on such a container has no fixed tone, as it must suit whatever tone the seed
    // brought. The contrast test below covers it instead.
    if (name == u"onPrimaryContainer") return std::nullopt;
  }
  return dark ? entry.dark : entry.light;
}

TEST(ColorSchemeGenerator, EveryRoleHasTheToneItsVariantAsksFor) {
  for (const quint32 seed : kSeeds) {
    // Measured from the seed once, since only the content and fidelity variants make use of it.
    const double seedTone = Hct::fromArgb(seed).tone;
    for (const SchemeVariant variant : kVariants) {
      for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const ColorScheme scheme = generateColorScheme(seed, brightness, variant);
        EXPECT_EQ(scheme.brightness, brightness);
        for (const RoleTone& entry : kRoleTones) {
          const auto tone = expectedTone(entry, variant, brightness == Brightness::dark, seedTone);
          // No fixed tone is asked of this role, so there is nothing to compare.
          if (!tone) continue;
          // A tolerance of one tone leaves room for the rounding of each channel to 8 bits.
          EXPECT_NEAR(lstarFromArgb(scheme.*entry.role), *tone, 1.0)
              << std::hex << seed << " " << textForm(variant).toStdString() << " "
              << textForm(brightness).toStdString() << " " << entry.name;
        }
      }
    }
  }
}

// Hue shift from the seed and chroma of a role in one variant (chroma none: checked elsewhere).
struct RoleColour {
  SchemeVariant variant;
  const char* name;
  Role role;
  // Degrees added to the seed's hue. It may be negative, and the sum may pass 360, which
  // hueDistance allows for.
  double hueShift;
  // When set, the chroma asked for before the limits of the gamut are applied.
  std::optional<double> chroma;
};

TEST(ColorSchemeGenerator, VariantsTakeTheirHuesAndChromasFromTheSeed) {
  const QList<RoleColour> cases{
      {SchemeVariant::tonalSpot, "primary", &ColorScheme::primary, 0, 36},
      {SchemeVariant::tonalSpot, "secondary", &ColorScheme::secondary, 0, 16},
      {SchemeVariant::tonalSpot, "tertiary", &ColorScheme::tertiary, 60, 24},
      {SchemeVariant::tonalSpot, "surfaceVariant", &ColorScheme::surfaceVariant, 0, 8},
      {SchemeVariant::neutral, "primary", &ColorScheme::primary, 0, 12},
      {SchemeVariant::vibrant, "tertiary", &ColorScheme::tertiary, 30, 32},
      {SchemeVariant::expressive, "primary", &ColorScheme::primary, 240, 40},
      {SchemeVariant::expressive, "secondary", &ColorScheme::secondary, 45, 24},
      {SchemeVariant::rainbow, "primary", &ColorScheme::primary, 0, 48},
      {SchemeVariant::fruitSalad, "primary", &ColorScheme::primary, -50, 48},
      {SchemeVariant::fruitSalad, "tertiary", &ColorScheme::tertiary, 0, 36},
      {SchemeVariant::content, "primaryContainer", &ColorScheme::primaryContainer, 0, {}},
      {SchemeVariant::fidelity, "primaryContainer", &ColorScheme::primaryContainer, 0, {}},
      {SchemeVariant::fidelity, "tertiary", &ColorScheme::tertiary, 180, {}},
  };
  // All three seeds are clearly coloured; for a near grey one the hue comparison would mean
  // little.
  for (const quint32 seed : {0xFF1976D2u, 0xFF665390u, 0xFFE53935u}) {
    const Hct seedHct = Hct::fromArgb(seed);
    for (const RoleColour& c : cases) {
      // The role is read from the light scheme only, then converted back to compare its hue and
      // chroma.
      const Hct found =
          Hct::fromArgb(generateColorScheme(seed, Brightness::light, c.variant).*c.role);
      const std::string what = textForm(c.variant).toStdString() + " " + c.name;
      EXPECT_LT(hueDistance(found.hue, seedHct.hue + c.hueShift), 4.0) << std::hex << seed << what;
      if (c.chroma) {
        // Where the gamut holds less than a role asks for, the role takes the most there is.
        const double most =
            Hct::fromArgb(Hct{seedHct.hue + c.hueShift, 200.0, found.tone}.toArgb()).chroma;
        EXPECT_NEAR(found.chroma, std::min(*c.chroma, most), 2.0) << std::hex << seed << what;
      }
    }
    const ColorScheme vibrant =
        generateColorScheme(seed, Brightness::light, SchemeVariant::vibrant);
    const ColorScheme spot = generateColorScheme(seed, Brightness::light, SchemeVariant::tonalSpot);
    // Vibrant has no chroma row for its primary role above, so it is checked against tonalSpot
    // with a clear margin.
    EXPECT_GT(Hct::fromArgb(vibrant.primary).chroma, Hct::fromArgb(spot.primary).chroma + 10.0);
  }
}

// Grey means equal red, green and blue; alpha is not looked at.
bool isGrey(quint32 argb) { return redOf(argb) == greenOf(argb) && greenOf(argb) == blueOf(argb); }

TEST(ColorSchemeGenerator, MonochromeAndRainbowNeutralsAreGrey) {
  const ColorScheme mono =
      generateColorScheme(0xFFE53935, Brightness::dark, SchemeVariant::monochrome);
  for (const RoleTone& entry : kRoleTones) {
    // The search leaves out the first letter so that it matches both error and onError, whose
    // letter case differs. The error roles keep their colour in a monochrome scheme.
    if (QString::fromLatin1(entry.name).contains(u"rror")) continue;
    EXPECT_TRUE(isGrey(mono.*entry.role)) << entry.name;
  }
  // Shows that the roles skipped above really are coloured, so the exception is needed.
  EXPECT_FALSE(isGrey(mono.errorContainer));
  const ColorScheme rainbow =
      generateColorScheme(0xFFE53935, Brightness::light, SchemeVariant::rainbow);
  EXPECT_TRUE(isGrey(rainbow.surface));
  EXPECT_TRUE(isGrey(rainbow.outline));
  // Rainbow takes the colour out of its neutral roles only; the primary role stays strong.
  EXPECT_GT(Hct::fromArgb(rainbow.primary).chroma, 40.0);
}

TEST(ColorSchemeGenerator, ContentKeepsTheSeedAsPrimaryContainer) {
  for (const quint32 seed : kSeeds) {
    const quint32 container =
        generateColorScheme(seed, Brightness::dark, SchemeVariant::content).primaryContainer;
    // Two steps a channel are allowed for rounding on the way through hue, chroma and tone. The
    // channel values are subtracted as signed numbers before the absolute value is taken.
    EXPECT_LE(std::abs(redOf(container) - redOf(seed)), 2) << std::hex << seed;
    EXPECT_LE(std::abs(greenOf(container) - greenOf(seed)), 2) << std::hex << seed;
    EXPECT_LE(std::abs(blueOf(container) - blueOf(seed)), 2) << std::hex << seed;
  }
}

// Text and icons in the on-colours stay readable on what they are drawn on.
TEST(ColorSchemeGenerator, OnColoursKeepTextContrastInEveryScheme) {
  struct Pair {
    const char* name;
    Role foreground, background;
  };
  // Besides the matching pairs, the list crosses roles that meet on screen, such as onSurface on
  // the lightest and darkest containers, where the tones lie closest or change with the scheme.
  const QList<Pair> pairs{
      {"onPrimary", &ColorScheme::onPrimary, &ColorScheme::primary},
      {"onPrimaryContainer", &ColorScheme::onPrimaryContainer, &ColorScheme::primaryContainer},
      {"onSecondary", &ColorScheme::onSecondary, &ColorScheme::secondary},
      {"onSecondaryContainer", &ColorScheme::onSecondaryContainer,
       &ColorScheme::secondaryContainer},
      {"onTertiary", &ColorScheme::onTertiary, &ColorScheme::tertiary},
      {"onTertiaryContainer", &ColorScheme::onTertiaryContainer, &ColorScheme::tertiaryContainer},
      {"onError", &ColorScheme::onError, &ColorScheme::error},
      {"onErrorContainer", &ColorScheme::onErrorContainer, &ColorScheme::errorContainer},
      {"onSurface", &ColorScheme::onSurface, &ColorScheme::surface},
      {"onSurface/highest", &ColorScheme::onSurface, &ColorScheme::surfaceContainerHighest},
      {"onSurface/lowest", &ColorScheme::onSurface, &ColorScheme::surfaceContainerLowest},
      {"onSurfaceVariant", &ColorScheme::onSurfaceVariant, &ColorScheme::surfaceVariant},
      {"onSurfaceVariant/container", &ColorScheme::onSurfaceVariant,
       &ColorScheme::surfaceContainer},
      {"onInverseSurface", &ColorScheme::onInverseSurface, &ColorScheme::inverseSurface},
      {"inversePrimary", &ColorScheme::inversePrimary, &ColorScheme::inverseSurface},
      {"primary/surface", &ColorScheme::primary, &ColorScheme::surface},
      {"error/surface", &ColorScheme::error, &ColorScheme::surface},
  };
  for (const quint32 seed : kSeeds) {
    for (const SchemeVariant variant : kVariants) {
      const ColorScheme dark = generateColorScheme(seed, Brightness::dark, variant);
      // The pure black scheme is derived from the dark one, and its changed surfaces have to pass
      // the same pairs.
      for (const ColorScheme& scheme :
           {generateColorScheme(seed, Brightness::light, variant), dark, pureBlackScheme(dark)}) {
        for (const Pair& pair : pairs) {
          // 4.5 is the WCAG level AA ratio for normal text. It is measured on the final colours,
          // so rounding and gamut limits are included.
          EXPECT_GE(contrastRatio(scheme.*pair.foreground, scheme.*pair.background), 4.5)
              << std::hex << seed << " " << textForm(variant).toStdString() << " "
              << textForm(scheme.brightness).toStdString() << " " << pair.name;
        }
      }
    }
  }
}

TEST(ColorSchemeGenerator, SameSeedGivesTheSameScheme) {
  for (const SchemeVariant variant : kVariants) {
    EXPECT_EQ(generateColorScheme(0xFF1976D2, Brightness::light, variant),
              generateColorScheme(0xFF1976D2, Brightness::light, variant));
    // The brightness has to make a difference; otherwise the equality above could hold for a
    // generator that ignores its arguments.
    EXPECT_NE(generateColorScheme(0xFF1976D2, Brightness::light, variant),
              generateColorScheme(0xFF1976D2, Brightness::dark, variant));
  }
  // Alpha is not part of the seed; the colour is.
  EXPECT_EQ(generateColorScheme(0x801976D2, Brightness::dark, SchemeVariant::content),
            generateColorScheme(0xFF1976D2, Brightness::dark, SchemeVariant::content));
  EXPECT_NE(generateColorScheme(0xFF1976D2, Brightness::dark, SchemeVariant::content),
            generateColorScheme(0xFF795548, Brightness::dark, SchemeVariant::content));
}

TEST(DarkenColor, TakesHslLightnessOffAndKeepsAlpha) {
  EXPECT_EQ(darkenColor(0x80FF0000, 10), 0x80CC0000u);  // lightness 0.5 → 0.4
  EXPECT_EQ(darkenColor(0xFF1976D2), darkenColor(0xFF1976D2, 10));
  // An amount of 0 must return the very same colour, with no rounding loss from the trip through
  // HSL.
  EXPECT_EQ(darkenColor(0xFF1976D2, 0), 0xFF1976D2u);
  // An amount above 100 is out of range and gives opaque black, so the alpha of 0x40 is not kept
  // here.
  EXPECT_EQ(darkenColor(0x401976D2, 101), 0xFF000000u);
  EXPECT_EQ(darkenColor(0xFF333333, 100), 0xFF000000u);  // clamped at 0
  // Lightness 1.0 less 0.5 is 0.5, which is 127.5 of 255 and rounds up to 0x80.
  EXPECT_EQ(darkenColor(0xFFFFFFFF, 50), 0xFF808080u);
}

TEST(PureBlackScheme, BlackSurfaceAndDarkerContainerOnly) {
  const ColorScheme dark =
      generateColorScheme(0xFF1976D2, Brightness::dark, SchemeVariant::content);
  const ColorScheme black = pureBlackScheme(dark);
  EXPECT_EQ(black.surface, 0xFF000000u);
  EXPECT_EQ(black.surfaceContainer, darkenColor(dark.surfaceContainer, 10));
  // Guards against a darkening that changes nothing, which the equality above would not notice.
  EXPECT_LT(lstarFromArgb(black.surfaceContainer), lstarFromArgb(dark.surfaceContainer));
  // Putting the two changed roles back must restore the dark scheme exactly, which shows that no
  // other member was touched. A further role changed by the helper would have to be put back here
  // too.
  ColorScheme rest = black;
  rest.surface = dark.surface;
  rest.surfaceContainer = dark.surfaceContainer;
  EXPECT_EQ(rest, dark);
}

}  // namespace
