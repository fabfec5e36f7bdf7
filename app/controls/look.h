#pragma once

#include <QColor>
#include <QFont>

#include "controls/text_style.h"
#include "model/color_scheme.h"

class QWidget;

// A colour role of the scheme: &ColorScheme::primary.
using ColorRole = quint32 ColorScheme::*;

// What a widget takes its appearance from: the colour scheme of its subtree and the app's text
// scale (texts come from appMessages(), which answers in the current language).
struct Look {
  ColorScheme scheme;
  double textScale = 1.0;

  QColor color(ColorRole role) const { return QColor::fromRgba(scheme.*role); }
  // The role at an alpha of 0 to 255.
  QColor color(ColorRole role, int alpha) const;
  bool isDark() const { return scheme.brightness == Brightness::dark; }
  // Icon sizes and paddings (scaleByTextScale) and gaps (scaleSpacing) at this text scale.
  int scaled(double length) const;
  int spacing(double length) const;
  // A text role over the application font, which carries the text scale.
  QFont font(TextRole role) const;
  // The application font resized by the factor, with the weight.
  QFont font(double factor, QFont::Weight weight = QFont::Normal) const;
};

// The look of the widget now.
Look lookOf(const QWidget& widget);
