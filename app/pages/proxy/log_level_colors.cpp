/*
 * Picks the colours for log levels. logBadgeTextColor() starts from logLevelColor() and uses
 * relativeLuminance() to turn down colours too light for text.
 */
#include "pages/proxy/log_level_colors.h"

#include <cmath>

#include "model/darken_color.h"

std::optional<QColor> logLevelColor(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return QColor(189, 189, 189);
    case LogLevel::info:
      return std::nullopt;
    case LogLevel::warning:
      return QColor::fromRgba(darkenColor(QColor(255, 171, 64).rgba(), 10));
    case LogLevel::error:
      return QColor(255, 82, 82);
    case LogLevel::silent:
      return QColor(97, 97, 97);
  }
  return std::nullopt;
}

double relativeLuminance(const QColor& color) {
  const auto channel = [](double value) {
    // Undoes the sRGB gamma of a channel before weighting; the darkest values use the linear part.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

QColor logBadgeTextColor(LogLevel level, const QColor& onSurface) {
  const std::optional<QColor> color = logLevelColor(level);
  // The debug grey (189) has a luminance of about 0.509 and gives way to onSurface; the error red,
  // at about 0.28, is kept.
  if (!color || relativeLuminance(*color) > 0.5) return onSurface;
  return *color;
}
