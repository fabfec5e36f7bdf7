#pragma once

#include "model/color_scheme.h"

// The dark scheme of the pure black option: an opaque black surface and the surface container
// darkened by 10.
ColorScheme pureBlackScheme(ColorScheme dark);
