#pragma once

#include <QColor>
#include <QFont>
#include <optional>

// A font with an optional colour; without one the text takes the colour of where it is drawn.
struct TextStyle {
  QFont font;
  std::optional<QColor> color;
};

// The app's type scale over the application font.
enum class TextRole {
  labelSmall,
  labelLarge,
  bodySmall,
  bodyMedium,
  titleSmall,
  titleMedium,
  titleLarge
};

TextStyle textStyle(TextRole role, const QFont& base);
