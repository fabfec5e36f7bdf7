#pragma once

class QLayout;
class QWidget;

// Takes a widget that a rebuild replaces out of sight: it goes on the next event-loop turn, so a
// button may rebuild its own row from its click; until then it is hidden and nameless, so no
// lookup by name finds it in place of its successor.
void retireWidget(QWidget& widget);

// Empties a layout that is rebuilt on every change, retiring its widgets.
void clearLayout(QLayout& layout);
