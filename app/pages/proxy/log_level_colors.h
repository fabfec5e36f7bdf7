#pragma once

#include <QColor>
#include <optional>

#include "base/log_level.h"

// The colour of a level's entries; none for info, which keeps the text style's own colour.
std::optional<QColor> logLevelColor(LogLevel level);

// The text colour of the detail dialog's level badge: the level colour unless the level has
// none or it is light (luminance above 0.5), then the given on-surface colour.
QColor logBadgeTextColor(LogLevel level, const QColor& onSurface);

// The relative luminance of the colour, 0 for black to 1 for white.
double relativeLuminance(const QColor& color);
