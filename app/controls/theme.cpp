/*
 * Publishes the colour scheme and text scale as dynamic properties on the application or a widget,
 * next to the palette, style sheet and font made from them. Painted controls read the scheme back
 * through themeSchemeOf, which needs no pointer to whoever applied it.
 */
#include "controls/theme.h"

#include <QApplication>
#include <QVariant>

#include "controls/theme_palette.h"
#include "controls/theme_style_sheet.h"
#include "model/color_scheme_generator.h"

namespace {

constexpr char kSchemeProperty[] = "quorvaneColorScheme";
constexpr char kTextScaleProperty[] = "quorvaneTextScale";

// Until a scheme is applied: the scheme of the default seed.
ColorScheme fallbackScheme() {
  static const ColorScheme scheme =
      generateColorScheme(0xFF1976D2, Brightness::light, SchemeVariant::content);
  return scheme;
}

}  // namespace

void applyApplicationTheme(const ColorScheme& scheme) {
  // The property goes first, so a widget that reacts to the palette or sheet change already reads
  // the new scheme.
  qApp->setProperty(kSchemeProperty, QVariant::fromValue(scheme));
  // The palette first: the new sheet repolishes every widget, which then takes it up.
  QApplication::setPalette(themePalette(scheme));
  qApp->setStyleSheet(themeStyleSheet(scheme));
}

void applyTheme(QWidget& root, const ColorScheme& scheme) {
  root.setProperty(kSchemeProperty, QVariant::fromValue(scheme));
  root.setPalette(themePalette(scheme));
  root.setStyleSheet(themeStyleSheet(scheme));
}

ColorScheme themeSchemeOf(const QWidget& widget) {
  // The search starts at the widget itself, so a themed root counts as part of its own subtree and
  // an inner theme wins over an outer one.
  for (const QWidget* w = &widget; w; w = w->parentWidget()) {
    const QVariant scheme = w->property(kSchemeProperty);
    if (scheme.isValid()) return scheme.value<ColorScheme>();
  }
  const QVariant scheme = qApp->property(kSchemeProperty);
  return scheme.isValid() ? scheme.value<ColorScheme>() : fallbackScheme();
}

void applyApplicationTextScale(double textScale, const QFont& base) {
  qApp->setProperty(kTextScaleProperty, textScale);
  QFont font = base;
  // A font sized in points reports a pixel size of -1, so the scaling stays in the unit the base
  // uses.
  if (base.pixelSize() > 0)
    font.setPixelSize(qMax(1, qRound(base.pixelSize() * textScale)));
  else
    font.setPointSizeF(base.pointSizeF() * textScale);
  QApplication::setFont(font);
}

double appTextScale() {
  const QVariant scale = qApp ? qApp->property(kTextScaleProperty) : QVariant();
  return scale.isValid() ? scale.toDouble() : 1.0;
}
