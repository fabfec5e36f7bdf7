#pragma once

#include <QString>

class QWidget;

// Lays the page out as its title bar over the body in a frameless scroll area.
void layOutTitledScrollPage(QWidget& page, const QString& title, bool showBack, QWidget* body);
