/*
 * Derives a role's font from the base font, replacing its size and weight and keeping its family
 * and other traits. A base sized in points is first converted at 4/3 pixels per point.
 */
#include "controls/text_style.h"

namespace {

struct RoleFont {
  qreal pixelSize;
  QFont::Weight weight;
};

RoleFont roleFont(TextRole role) {
  switch (role) {
    case TextRole::labelSmall:
      return {11, QFont::Medium};
    case TextRole::labelLarge:
      return {14, QFont::Medium};
    case TextRole::bodySmall:
      return {12, QFont::Normal};
    case TextRole::bodyMedium:
      return {14, QFont::Normal};
    case TextRole::titleSmall:
      return {14, QFont::Medium};
    case TextRole::titleMedium:
      return {16, QFont::Medium};
    case TextRole::titleLarge:
      return {22, QFont::Normal};
  }
  return {14, QFont::Normal};
}

}  // namespace

TextStyle textStyle(TextRole role, const QFont& base) {
  // The base font carries the app's text scale; the roles keep their proportions to it.
  const qreal basePixels = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * 4 / 3;
  const RoleFont roleSize = roleFont(role);
  QFont font = base;
  // Role sizes assume a base of 14 pixels: at 21, titleMedium becomes 16 * 21 / 14 = 24. The floor
  // of 1 keeps the size valid for Qt.
  font.setPixelSize(qMax(1, qRound(roleSize.pixelSize * basePixels / 14)));
  font.setWeight(roleSize.weight);
  return {font, std::nullopt};
}
