#pragma once

#include <QString>

#include "controls/ui_text.h"

class QStackedWidget;
class QWidget;

// A refresh icon button with a small progress ring in its place while busy (index 1).
QStackedWidget* makeRefreshAction(UiText tooltip, QWidget* parent);
// The clickable button of a refresh action.
QWidget* refreshButtonOf(QStackedWidget* action);
