/*
 * Derives colours, lengths and fonts from a scheme and a text scale that lookOf() reads together
 * for one widget.
 */
#include "controls/look.h"

#include <QApplication>

#include "controls/text_scaling.h"
#include "controls/theme.h"

QColor Look::color(ColorRole role, int alpha) const {
  QColor c = color(role);
  c.setAlpha(alpha);
  return c;
}

int Look::scaled(double length) const { return qRound(scaleByTextScale(length, textScale)); }

int Look::spacing(double length) const { return qRound(scaleSpacing(length, textScale)); }

QFont Look::font(TextRole role) const { return textStyle(role, QApplication::font()).font; }

QFont Look::font(double factor, QFont::Weight weight) const {
  QFont font = QApplication::font();
  // A font sized in points reports a pixelSize() of -1, so the factor goes to the unit in use: 14
  // px by 0.5 gives 7 px.
  if (font.pixelSize() > 0)
    font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
  else
    font.setPointSizeF(font.pointSizeF() * factor);
  font.setWeight(weight);
  return font;
}

Look lookOf(const QWidget& widget) { return {themeSchemeOf(widget), appTextScale()}; }
