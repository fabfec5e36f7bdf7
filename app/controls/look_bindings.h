#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "controls/look.h"
#include "controls/ui_text.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

class QPushButton;

// A label or a push button showing the text.
QLabel* textLabel(UiText text, QWidget* parent = nullptr);
QPushButton* textButton(UiText text, QWidget* parent = nullptr);

// Shorthands of followLook for what widgets most often keep: each applies now and after every
// change of the app's look or language, for as long as the widget lives.
void bindText(QLabel& label, UiText text);
void bindText(QAbstractButton& button, UiText text);
void bindToolTip(QWidget& widget, UiText text);
void bindAccessibleName(QWidget& widget, UiText text);
void bindPlaceholder(QLineEdit& field, UiText text);

// An icon of the icon font, drawn in the colour role at the size.
void bindIcon(QAbstractButton& button, char32_t codePoint, ColorRole role, int size = 24);
void bindIcon(QLabel& label, char32_t codePoint, ColorRole role, int size = 24);

// A text role of the app's type scale, optionally with another weight.
void bindFont(QWidget& widget, TextRole role, std::optional<QFont::Weight> weight = std::nullopt);
// The widget's font at a pixel size that follows the text scale, optionally with another weight.
void bindPixelFont(QWidget& widget, int pixelSize,
                   std::optional<QFont::Weight> weight = std::nullopt);
// The colour of the widget's own text (window, button and field text), at an alpha of 0 to 255,
// or as a function of the look.
void bindTextColor(QWidget& widget, ColorRole role, int alpha = 255);
void bindTextColor(QWidget& widget, std::function<QColor(const Look&)> color);
// A style sheet of the widget's own: {role}, {role/NN} and {text:N} as expandStyleTemplate.
void bindStyleSheet(QWidget& widget, const QString& sheet);
