#pragma once

#include <QWidget>

#include "model/color_scheme.h"

// Applying a colour scheme: the palette and the generated style sheet, to the whole application
// or to one subtree (a box drawn in a scheme of its own). Below a widget with a style sheet Qt
// does not hand the widget's palette on, so inside a subtree the stock widgets take the scheme
// from its sheet and painted controls from themeSchemeOf; no control uses colour literals.
void applyApplicationTheme(const ColorScheme& scheme);
void applyTheme(QWidget& root, const ColorScheme& scheme);

// The scheme of the nearest themed subtree holding the widget, else the application's.
ColorScheme themeSchemeOf(const QWidget& widget);

// The app's text scale (0.8 to 1.4): the application font is the base font times the scale.
void applyApplicationTextScale(double textScale, const QFont& base);
double appTextScale();
