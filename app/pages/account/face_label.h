#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label on a primary-coloured face: the on-primary colour at the given size, weight and
// letter spacing.
QLabel* faceLabel(const QString& text, int pixelSize, QFont::Weight weight, qreal spacing,
                  QWidget* parent);
