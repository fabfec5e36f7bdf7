#pragma once

#include <QPalette>

#include "model/color_scheme.h"

// The Qt palette of a colour scheme, for everything the style sheet leaves to the style.
QPalette themePalette(const ColorScheme& scheme);
