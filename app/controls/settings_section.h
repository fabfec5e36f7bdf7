#pragma once

#include <QList>
#include <QString>
#include "controls/ui_text.h"

class QWidget;

// Rows of one section: a header first when there are rows and a title, then the rows with a
// hairline between neighbours. No rows give nothing, not even the header.
QList<QWidget*> buildSection(const QList<QWidget*>& rows, UiText title = {});
