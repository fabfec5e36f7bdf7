#pragma once

#include <QCache>
#include <QFont>
#include <QString>
#include <vector>

#include "controls/emoji_painter.h"

class QPainter;
class QRect;

// Text drawn in at most maxLines lines of the rect, the last one cut with an ellipsis; emoji in
// the emoji font.
void drawElidedLines(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                     int maxLines, Qt::Alignment alignment = Qt::AlignLeft);

// The same for texts drawn again and again (the cards of a grid): each text is laid out once per
// font, size and alignment, and then only drawn, in the painter's pen.
class CardTextCache {
 public:
  void draw(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
            int maxLines, Qt::Alignment alignment = Qt::AlignLeft);

 private:
  // Enough for every card on a large screen, twice over.
  QCache<QString, std::vector<EmojiLine>> lines_{1000};
};
