/*
 * Maps the roles of a colour scheme onto Qt's palette roles. Each colour is first set for all
 * colour groups, and then the disabled group gets faded versions of the text and fill colours.
 * That order matters, because setting a role for all groups would overwrite a disabled colour set
 * earlier.
 */
#include "controls/theme_palette.h"

#include <QColor>

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor colour(quint32 argb) { return QColor::fromRgba(argb); }

// Disabled content and containers are the on-surface colour at 38% and 12%.
QColor faded(quint32 argb, int alpha) {
  // The given alpha replaces the colour's own and is not multiplied with it.
  QColor c = colour(argb);
  c.setAlpha(alpha);
  return c;
}

}  // namespace

QPalette themePalette(const ColorScheme& s) {
  QPalette p;
  const auto set = [&p](QPalette::ColorRole role, const QColor& c) {
    p.setColor(QPalette::All, role, c);
  };
  set(QPalette::Window, colour(s.surface));
  set(QPalette::WindowText, colour(s.onSurface));
  set(QPalette::Base, colour(s.surfaceContainerLowest));
  set(QPalette::AlternateBase, colour(s.surfaceContainerLow));
  set(QPalette::Text, colour(s.onSurface));
  set(QPalette::PlaceholderText, colour(s.onSurfaceVariant));
  set(QPalette::Button, colour(s.secondaryContainer));
  set(QPalette::ButtonText, colour(s.onSecondaryContainer));
  set(QPalette::BrightText, colour(s.error));
  set(QPalette::Highlight, colour(s.primary));
  set(QPalette::HighlightedText, colour(s.onPrimary));
  set(QPalette::Link, colour(s.primary));
  set(QPalette::LinkVisited, colour(s.tertiary));
  set(QPalette::ToolTipBase, colour(s.inverseSurface));
  set(QPalette::ToolTipText, colour(s.onInverseSurface));
  set(QPalette::Light, colour(s.surfaceContainerHighest));
  set(QPalette::Midlight, colour(s.surfaceContainerHigh));
  set(QPalette::Mid, colour(s.outlineVariant));
  set(QPalette::Dark, colour(s.outline));
  set(QPalette::Shadow, colour(s.shadow));
  // 97 of 255 is 38%. HighlightedText is included so that selected text in a disabled widget fades
  // as well.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    p.setColor(QPalette::Disabled, role, faded(s.onSurface, 97));
  // 31 of 255 is 12%. These are the fills behind the faded ButtonText and HighlightedText.
  for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Highlight})
    p.setColor(QPalette::Disabled, role, faded(s.onSurface, 31));
  return p;
}
