/*
 * Carries the finished colours of a theme together with the brightness they were made for.
 * generateColorScheme fills every role; a default-made scheme holds only zeros, which are fully
 * transparent and not usable colours. Roles named on are meant for content drawn over the role
 * they name.
 */
#pragma once

#include <QtGlobal>

#include "base/record.h"
#include "model/brightness.h"

// The colour roles of one theme (opaque ARGB), generated from a seed colour.
struct ColorScheme {
  Brightness brightness = Brightness::light;
  quint32 primary = 0;
  quint32 onPrimary = 0;
  quint32 primaryContainer = 0;
  quint32 onPrimaryContainer = 0;
  // Takes the primary palette at the tone of the opposite brightness: 80 in a light scheme, 40 in
  // a dark one.
  quint32 inversePrimary = 0;
  quint32 secondary = 0;
  quint32 onSecondary = 0;
  quint32 secondaryContainer = 0;
  quint32 onSecondaryContainer = 0;
  quint32 tertiary = 0;
  quint32 onTertiary = 0;
  quint32 tertiaryContainer = 0;
  quint32 onTertiaryContainer = 0;
  quint32 error = 0;
  quint32 onError = 0;
  quint32 errorContainer = 0;
  quint32 onErrorContainer = 0;
  // The surface roles come from the neutral palette, except surfaceVariant and onSurfaceVariant,
  // which share the neutral variant palette with the outlines.
  quint32 surface = 0;
  quint32 onSurface = 0;
  quint32 surfaceVariant = 0;
  quint32 onSurfaceVariant = 0;
  quint32 surfaceDim = 0;
  quint32 surfaceBright = 0;
  quint32 surfaceContainerLowest = 0;
  quint32 surfaceContainerLow = 0;
  quint32 surfaceContainer = 0;
  quint32 surfaceContainerHigh = 0;
  quint32 surfaceContainerHighest = 0;
  quint32 inverseSurface = 0;
  quint32 onInverseSurface = 0;
  quint32 outline = 0;
  quint32 outlineVariant = 0;
  quint32 shadow = 0;
  quint32 scrim = 0;
  // Equal to primary in a generated scheme.
  quint32 surfaceTint = 0;

  // A role added above must be listed here and assigned in generateColorScheme, or it stays zero.
  QUORVANE_RECORD(ColorScheme, brightness, primary, onPrimary, primaryContainer, onPrimaryContainer,
                  inversePrimary, secondary, onSecondary, secondaryContainer, onSecondaryContainer,
                  tertiary, onTertiary, tertiaryContainer, onTertiaryContainer, error, onError,
                  errorContainer, onErrorContainer, surface, onSurface, surfaceVariant,
                  onSurfaceVariant, surfaceDim, surfaceBright, surfaceContainerLowest,
                  surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
                  surfaceContainerHighest, inverseSurface, onInverseSurface, outline,
                  outlineVariant, shadow, scrim, surfaceTint)
};
