#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRect;

// Text drawn in at most maxLines lines of the rect, the last one cut with an ellipsis; emoji in
// the emoji font.
void drawElidedLines(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                     int maxLines, Qt::Alignment alignment = Qt::AlignLeft);
