#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

#include "controls/text_style.h"
#include "model/color_scheme.h"

// Colours mixed from the theme, computed once per app root build.
class DerivedColors {
 public:
  explicit DerivedColors(const ColorScheme& scheme) : scheme_(scheme) {}

  // The secondary container (else secondary) 20 % towards white in a dark theme, black in a light
  // one; the primary container (else primary) 30 % the same way.
  QColor darken2SecondaryContainer();
  QColor darken3PrimaryContainer();

 private:
  QColor towardsContrast(const QString& key, quint32 color, quint32 fallback, double amount);

  ColorScheme scheme_;
  QHash<QString, std::optional<QColor>> colors_;
};

QColor withAlpha(QColor color, int alpha);
inline QColor withAlpha80(const QColor& color) { return withAlpha(color, 204); }
inline QColor withAlpha60(const QColor& color) { return withAlpha(color, 153); }
TextStyle textStyleAlpha80(const TextStyle& style);
