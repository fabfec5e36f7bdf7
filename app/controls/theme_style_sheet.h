#pragma once

#include <QString>

#include "model/color_scheme.h"

// The one style sheet of a colour scheme: the looks of the stock widgets that a palette cannot
// give (filled and rounded buttons, fields, menus, tool tips, scroll bars, sliders, selection).
QString themeStyleSheet(const ColorScheme& scheme);
