#pragma once

#include <QString>

#include "model/color_scheme.h"

// The one style sheet of a colour scheme: the looks of the stock widgets that a palette cannot
// give (filled and rounded buttons, fields, menus, tool tips, scroll bars, sliders, selection).
QString themeStyleSheet(const ColorScheme& scheme);

// A style sheet of the caller's with the scheme's colours and the text scale filled in: {role}
// is the role's colour, {role/NN} the role at alpha NN of 255, {text:N} a font size of N pixels
// at the text scale.
QString expandStyleTemplate(QStringView sheet, const ColorScheme& scheme, double textScale);
