#include "pages/proxy/card_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "controls/emoji_painter.h"

void drawElidedLines(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                     int maxLines, Qt::Alignment alignment) {
  const QFontMetrics metrics(font);
  painter.setFont(font);
  const int width = rect.width();
  if (maxLines <= 1 || metrics.horizontalAdvance(text) <= width) {
    drawEmojiText(painter, rect, int(alignment | Qt::AlignVCenter), text);
    return;
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  int y = rect.top();
  for (int line = 0; line < maxLines; ++line) {
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) break;
    textLine.setLineWidth(width);
    const QRect lineRect(rect.left(), y, width, metrics.height());
    const bool last = line == maxLines - 1;
    const QString part = last ? text.mid(textLine.textStart())
                              : text.mid(textLine.textStart(), textLine.textLength());
    drawEmojiText(painter, lineRect, int(alignment | Qt::AlignVCenter), part);
    y += metrics.height();
  }
  layout.endLayout();
}
