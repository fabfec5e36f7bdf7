#pragma once

#include "controls/ui_text.h"

class QWidget;

// Lays the page out as a page scaffold over the body in a frameless scroll area.
void layOutTitledScrollPage(QWidget& page, UiText title, bool showBack, QWidget* body);
