/*
 * Recolours an SVG as plain text before it is parsed, and reads such text from a file or resource.
 */
#include "controls/themed_svg.h"

#include <QFile>

namespace {

QString hexColor(quint32 argb) {
  return QStringLiteral("#") + QString::number(argb & 0xFFFFFFu, 16).rightJustified(6, u'0');
}

}  // namespace

// The placeholders contain capital letters and the inserted colours are lower case. As replace is
// case-sensitive, a colour put in by one step is never caught by a later one.
QString themedSvgText(QString svg, const ColorScheme& scheme) {
  svg.replace(QStringLiteral("#E8DEF8"), hexColor(scheme.secondaryContainer));
  svg.replace(QStringLiteral("#6750A4"), hexColor(scheme.primary));
  svg.replace(QStringLiteral("#FDF7FF"), hexColor(scheme.surface));
  svg.replace(QStringLiteral("#C4C7C5"), hexColor(scheme.outlineVariant));
  return svg;
}

std::optional<QString> readSvgAsset(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}
