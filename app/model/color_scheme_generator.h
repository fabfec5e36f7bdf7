#pragma once

#include <QtGlobal>

#include "model/brightness.h"
#include "model/color_scheme.h"
#include "model/scheme_variant.h"

// The scheme of a seed colour (ARGB; alpha ignored) for one brightness and variant. The same
// arguments always give the same scheme.
ColorScheme generateColorScheme(quint32 seed, Brightness brightness, SchemeVariant variant);
