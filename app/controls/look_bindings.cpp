/*
 * Each binding wraps one setter of a widget in a closure and hands it to followLook, which runs it
 * at once and again on later changes. The closures hold the widget by reference; that works
 * because the follower is the widget's child and goes when it goes. Bindings on one widget run in
 * the order they were made, so where two set the same property the later one wins.
 */
#include "controls/look_bindings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/theme_style_sheet.h"

QLabel* textLabel(UiText text, QWidget* parent) {
  auto* label = new QLabel(parent);
  bindText(*label, std::move(text));
  return label;
}

QPushButton* textButton(UiText text, QWidget* parent) {
  auto* button = new QPushButton(parent);
  bindText(*button, std::move(text));
  return button;
}

void bindText(QLabel& label, UiText text) {
  // The text is a function called on each run, so it answers in the language current at that
  // moment.
  followLook(label, [&label, text = std::move(text)](const Look&) { label.setText(text()); });
}

void bindText(QAbstractButton& button, UiText text) {
  followLook(button, [&button, text = std::move(text)](const Look&) { button.setText(text()); });
}

void bindToolTip(QWidget& widget, UiText text) {
  followLook(widget, [&widget, text = std::move(text)](const Look&) { widget.setToolTip(text()); });
}

void bindAccessibleName(QWidget& widget, UiText text) {
  followLook(widget,
             [&widget, text = std::move(text)](const Look&) { widget.setAccessibleName(text()); });
}

void bindPlaceholder(QLineEdit& field, UiText text) {
  followLook(field,
             [&field, text = std::move(text)](const Look&) { field.setPlaceholderText(text()); });
}

void bindIcon(QAbstractButton& button, char32_t codePoint, ColorRole role, int size) {
  followLook(button, [&button, codePoint, role, size](const Look& look) {
    // The glyph is a picture with its colour painted in, so a new scheme needs a new picture. The
    // size is used as given, without the text scale.
    button.setIcon(MaterialIcon::icon(codePoint, look.color(role), size));
  });
}

void bindIcon(QLabel& label, char32_t codePoint, ColorRole role, int size) {
  followLook(label, [&label, codePoint, role, size](const Look& look) {
    label.setPixmap(MaterialIcon::pixmap(codePoint, look.color(role), size));
  });
}

void bindFont(QWidget& widget, TextRole role, std::optional<QFont::Weight> weight) {
  followLook(widget, [&widget, role, weight](const Look& look) {
    QFont font = look.font(role);
    if (weight) font.setWeight(*weight);
    widget.setFont(font);
  });
}

void bindPixelFont(QWidget& widget, int pixelSize, std::optional<QFont::Weight> weight) {
  followLook(widget, [&widget, pixelSize, weight](const Look& look) {
    QFont font = widget.font();
    // Only size and weight change; the family stays the widget's own. At a text scale of 1.25, 14
    // px becomes 17.5 and rounds to 18. The lower bound of 1 is there because Qt does not accept a
    // pixel size of 0.
    font.setPixelSize(qMax(1, qRound(pixelSize * look.textScale)));
    if (weight) font.setWeight(*weight);
    widget.setFont(font);
  });
}

void bindTextColor(QWidget& widget, ColorRole role, int alpha) {
  bindTextColor(widget, [role, alpha](const Look& look) { return look.color(role, alpha); });
}

void bindTextColor(QWidget& widget, std::function<QColor(const Look&)> colorOf) {
  followLook(widget, [&widget, colorOf = std::move(colorOf)](const Look& look) {
    const QColor color = colorOf(look);
    QPalette palette = widget.palette();
    // Disabled text keeps the application's faded colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      for (const QPalette::ColorRole text :
           {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(group, text, color);
    widget.setPalette(palette);
  });
}

void bindStyleSheet(QWidget& widget, const QString& sheet) {
  // The closure keeps the unexpanded template: the sheet set on the widget has its placeholders
  // already filled in and could not follow the next look.
  followLook(widget, [&widget, sheet](const Look& look) {
    widget.setStyleSheet(expandStyleTemplate(sheet, look.scheme, look.textScale));
  });
}
