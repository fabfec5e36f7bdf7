#pragma once

#include <QPalette>
#include <QRectF>

class QPainter;

// The round check mark of selectable rows: a ring when off, a filled disc with a tick when on.
void paintSelectionMark(QPainter& painter, const QRectF& box, bool selected,
                        const QPalette& palette);
