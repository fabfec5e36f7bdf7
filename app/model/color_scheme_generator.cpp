/*
 * Turns one seed colour into a full set of theme roles. The seed and variant first give a set of
 * tonal palettes; each role is then a fixed tone of one palette, picked by brightness. Only the
 * primary accent changes its tones with the variant, while the other accents feel the variant
 * through their palettes alone.
 */
#include "model/color_scheme_generator.h"

#include "model/contrast.h"
#include "model/scheme_palettes.h"

namespace {

// On-colours keep at least the 4.5:1 of body text; the margin absorbs rounding to 8 bits.
constexpr double kTextContrast = 4.6;

// Tones run from 0, black, to 100, white; the initialisers below are positional, so the field
// order matters.
struct AccentTones {
  double color, onColor, container, onContainer;
};

struct AccentRoles {
  quint32 color, onColor, container, onContainer;
};

AccentRoles accentRoles(const TonalPalette& palette, const AccentTones& tones) {
  return {palette.tone(tones.color), palette.tone(tones.onColor), palette.tone(tones.container),
          palette.tone(tones.onContainer)};
}

// Light pairs 40 with 100 and 90 with 10, dark pairs 80 with 20 and 30 with 90, which keeps each
// colour far in tone from what is drawn on it.
AccentTones standardTones(bool dark) {
  return dark ? AccentTones{80, 20, 30, 90} : AccentTones{40, 100, 90, 10};
}

AccentTones primaryTones(const Hct& seed, SchemeVariant variant, bool dark) {
  // Without colour to tell the roles apart, primary goes to the extreme tone, black in light and
  // white in dark.
  if (variant == SchemeVariant::monochrome)
    return dark ? AccentTones{100, 10, 85, 0} : AccentTones{0, 90, 25, 100};
  AccentTones tones = standardTones(dark);
  if (variant == SchemeVariant::content || variant == SchemeVariant::fidelity) {
    // The container shows the seed itself.
    tones.container = seed.tone;
    // The standard tone was meant for a fixed container. In a dark scheme a seed of tone 85 would
    // lie next to the standard 90, so the tone is worked out again from the seed's own.
    tones.onContainer = toneWithContrast(seed.tone, tones.onContainer, kTextContrast);
  }
  return tones;
}

}  // namespace

ColorScheme generateColorScheme(quint32 seed, Brightness brightness, SchemeVariant variant) {
  // Forces full opacity, so 0x00336699 and 0xFF336699 give the same scheme.
  const Hct seedHct = Hct::fromArgb(seed | 0xFF000000u);
  const SchemePalettes palettes = SchemePalettes::of(seedHct, variant);
  const bool dark = brightness == Brightness::dark;
  // The arguments are the light tone, then the dark one: neutral(98, 6) is tone 98 in a light
  // scheme and 6 in a dark one.
  const auto neutral = [&](double light, double darkTone) {
    return palettes.neutral.tone(dark ? darkTone : light);
  };
  const auto neutralVariant = [&](double light, double darkTone) {
    return palettes.neutralVariant.tone(dark ? darkTone : light);
  };

  const AccentRoles primary = accentRoles(palettes.primary, primaryTones(seedHct, variant, dark));
  const AccentRoles secondary = accentRoles(palettes.secondary, standardTones(dark));
  const AccentRoles tertiary = accentRoles(palettes.tertiary, standardTones(dark));
  const AccentRoles error = accentRoles(palettes.error, standardTones(dark));

  ColorScheme s;
  s.brightness = brightness;
  s.primary = primary.color;
  s.onPrimary = primary.onColor;
  s.primaryContainer = primary.container;
  s.onPrimaryContainer = primary.onContainer;
  s.inversePrimary = palettes.primary.tone(dark ? 40 : 80);
  s.secondary = secondary.color;
  s.onSecondary = secondary.onColor;
  s.secondaryContainer = secondary.container;
  s.onSecondaryContainer = secondary.onContainer;
  s.tertiary = tertiary.color;
  s.onTertiary = tertiary.onColor;
  s.tertiaryContainer = tertiary.container;
  s.onTertiaryContainer = tertiary.onContainer;
  s.error = error.color;
  s.onError = error.onColor;
  s.errorContainer = error.container;
  s.onErrorContainer = error.onContainer;
  s.surface = neutral(98, 6);
  s.onSurface = neutral(10, 90);
  s.surfaceVariant = neutralVariant(90, 30);
  s.onSurfaceVariant = neutralVariant(30, 80);
  s.surfaceDim = neutral(87, 6);
  s.surfaceBright = neutral(98, 24);
  // From lowest to highest the containers darken from 100 to 90 in a light scheme and lighten from
  // 4 to 22 in a dark one.
  s.surfaceContainerLowest = neutral(100, 4);
  s.surfaceContainerLow = neutral(96, 10);
  s.surfaceContainer = neutral(94, 12);
  s.surfaceContainerHigh = neutral(92, 17);
  s.surfaceContainerHighest = neutral(90, 22);
  s.inverseSurface = neutral(20, 90);
  s.onInverseSurface = neutral(95, 20);
  s.outline = neutralVariant(50, 60);
  s.outlineVariant = neutralVariant(80, 30);
  s.shadow = neutral(0, 0);
  s.scrim = neutral(0, 0);
  // Copied from the finished role, so it has to follow the assignment of primary.
  s.surfaceTint = s.primary;
  return s;
}
