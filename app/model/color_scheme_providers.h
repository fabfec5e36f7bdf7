// The colour schemes of the theme.
#pragma once

#include "model/color_scheme.h"
#include "model/color_scheme_request.h"
#include "model/system_colors.h"
#include "state/provider_container.h"

// Kept; start-up gives the colours it read from the platform as start value.
extern const StateProvider<SystemColors> systemColorsProvider;

// The scheme of the seed chosen for the request (its own seed, else the stored primary colour
// unless ignored, else the system's) with the stored scheme variant.
extern const DerivedFamily<ColorSchemeRequest, ColorScheme> genColorSchemeProvider;
