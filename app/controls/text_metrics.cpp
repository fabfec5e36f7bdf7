/*
 * Measures text laid out on one line and caches a line height for four text roles, so repeated
 * sizing costs a hash lookup. Each role's public height method passes its own key to heightOf,
 * which builds the style and measures only on the first request. appTextMetrics gives callers one
 * shared instance and compares its base font with the application's on each call.
 */
#include "controls/text_metrics.h"

#include <QApplication>
#include <QTextLayout>
#include <limits>
#include <optional>

#include "controls/put_if_absent.h"

QSizeF TextMetrics::measureText(const QString& text, const TextStyle& style,
                                Qt::LayoutDirection direction) const {
  QTextLayout layout(text, style.font);
  QTextOption option;
  option.setTextDirection(direction);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(std::numeric_limits<qreal>::max() / 4);
  layout.endLayout();
  if (!line.isValid()) return {};
  return {line.naturalTextWidth(), line.height()};
}

double TextMetrics::heightOf(const QString& key, TextRole role) {
  // The count goes up only inside the callback, so it tells measurements from cache hits.
  return putIfAbsentAndGet(heights_, key, [&] {
    ++measurements_;
    return measureText(QStringLiteral("X"), textStyle(role, base_)).height();
  });
}

double TextMetrics::labelSmallHeight() {
  return heightOf(QStringLiteral("labelSmallHeight"), TextRole::labelSmall);
}

double TextMetrics::bodySmallHeight() {
  return heightOf(QStringLiteral("bodySmallHeight"), TextRole::bodySmall);
}

double TextMetrics::bodyMediumHeight() {
  return heightOf(QStringLiteral("bodyMediumHeight"), TextRole::bodyMedium);
}

double TextMetrics::titleSmallHeight() {
  return heightOf(QStringLiteral("titleSmallHeight"), TextRole::titleSmall);
}

TextMetrics& appTextMetrics() {
  static std::optional<TextMetrics> metrics;
  const QFont font = QApplication::font();
  // The replacement starts with an empty cache and a zero count, so no height of the old font
  // survives.
  if (!metrics || metrics->base() != font) metrics.emplace(font);
  return *metrics;
}
