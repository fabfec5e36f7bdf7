#pragma once

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <optional>

#include "controls/text_style.h"

// One-line text sizes for sizing rows and cards before layout, in the styles of the given base
// font (the application font, which carries the text scale). One instance per app root build: a
// new text scale makes a new instance, so nothing measured at the old scale is served.
class TextMetrics {
 public:
  explicit TextMetrics(const QFont& base) : base_(base) {}

  // The size of the text laid out on one unbounded line.
  QSizeF measureText(const QString& text, const TextStyle& style,
                     Qt::LayoutDirection direction = Qt::LeftToRight) const;

  double labelSmallHeight();
  double bodySmallHeight();
  double bodyMediumHeight();
  double titleSmallHeight();

  int measurements() const { return measurements_; }
  const QFont& base() const { return base_; }

 private:
  double heightOf(const QString& key, TextRole role);

  QFont base_;
  QHash<QString, std::optional<double>> heights_;
  int measurements_ = 0;
};

// The app's metrics: a new instance whenever the application font (and with it the text scale)
// changes, so every row and card measured at one scale shares one cache.
TextMetrics& appTextMetrics();
