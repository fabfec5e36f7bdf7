#pragma once

#include <QString>

class QWidget;

// Lays the page out as a page scaffold over the body in a frameless scroll area.
void layOutTitledScrollPage(QWidget& page, const QString& title, bool showBack, QWidget* body);
