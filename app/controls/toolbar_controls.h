#pragma once

class QAbstractButton;
class QToolButton;
class QWidget;

// Compact title-bar buttons: a tonal text button (the secondary container's colours) and an icon
// button with 4 horizontal padding and an icon of 40 (scaled by the text scale) across.
void makeToolbarTonalButton(QAbstractButton& button);
void makeToolbarIconButton(QToolButton& button);

// The widget is still drawn but ignores the pointer while not enabled.
void setInteractionEnabled(QWidget& widget, bool enabled);
