#pragma once

#include <QFont>
#include <QString>

#include "controls/ui_text.h"

class QLabel;
class QWidget;

// A label on a primary-coloured face: the on-primary colour at the given size, weight and
// letter spacing (the size follows the text scale).
QLabel* faceLabel(UiText text, int pixelSize, QFont::Weight weight, qreal spacing, QWidget* parent);
