#pragma once

#include <QString>
#include <optional>

#include "model/color_scheme.h"

// An illustration's SVG text with its four placeholder colours replaced by the theme's
// (secondary container, primary, surface, outline variant, in that order), as #rrggbb.
QString themedSvgText(QString svg, const ColorScheme& scheme);

// The asset's text, or none when it cannot be read.
std::optional<QString> readSvgAsset(const QString& path);
