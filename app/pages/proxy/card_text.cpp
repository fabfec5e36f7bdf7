/*
 * Breaks a text into at most maxLines lines, lays out each with its emoji and paints them from a
 * rect's top left corner. Line positions are relative to that corner, so a stored layout can be
 * drawn again wherever the rect moves. The direct and the cached entry point share both steps; the
 * cache puts a key look-up before the layout.
 */
#include "pages/proxy/card_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace {

// The lines placed relative to the rect's top left.
std::vector<EmojiLine> layoutLines(const QSize& size, const QFont& font, const QString& text,
                                   int maxLines, Qt::Alignment alignment) {
  const QFontMetrics metrics(font);
  const int flags = int(alignment | Qt::AlignVCenter);
  const int width = size.width();
  std::vector<EmojiLine> lines;
  // A single line gets the rect's full height and is centred in it vertically; several lines are
  // stacked from the top instead.
  if (maxLines <= 1 || metrics.horizontalAdvance(text) <= width) {
    lines.push_back(layoutEmojiLine(font, QSizeF(size), flags, text));
    return lines;
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  int y = 0;
  for (int line = 0; line < maxLines; ++line) {
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) break;
    textLine.setLineWidth(width);
    const bool last = line == maxLines - 1;
    // The last allowed line takes all the remaining text, not just its wrapped part, so that it
    // overflows and gets the ellipsis. With maxLines 2 and text for three lines, the second line
    // receives the text of lines two and three.
    const QString part = last ? text.mid(textLine.textStart())
                              : text.mid(textLine.textStart(), textLine.textLength());
    EmojiLine shown = layoutEmojiLine(font, QSizeF(width, metrics.height()), flags, part);
    shown.offset += QPointF(0, y);
    lines.push_back(std::move(shown));
    y += metrics.height();
  }
  layout.endLayout();
  return lines;
}

void drawLines(QPainter& painter, const QRect& rect, const QFont& font,
               const std::vector<EmojiLine>& lines) {
  painter.setFont(font);
  for (const EmojiLine& line : lines) line.draw(painter, QPointF(rect.topLeft()));
}

}  // namespace

void drawElidedLines(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
                     int maxLines, Qt::Alignment alignment) {
  drawLines(painter, rect, font, layoutLines(rect.size(), font, text, maxLines, alignment));
}

void CardTextCache::draw(QPainter& painter, const QRect& rect, const QFont& font,
                         const QString& text, int maxLines, Qt::Alignment alignment) {
  // Everything that shapes the layout is in the key; position and pen colour are not, as they
  // apply only when drawing. The text is appended after the arg() calls, so a "%1" inside it stays
  // as it is.
  const QString key = QStringLiteral("%1x%2|%3|%4|")
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(maxLines)
                          .arg(int(alignment)) +
                      font.key() + u'|' + text;
  std::vector<EmojiLine>* lines = lines_.object(key);
  if (!lines) {
    lines = new std::vector<EmojiLine>(layoutLines(rect.size(), font, text, maxLines, alignment));
    // The cache owns the lines from here on. Each entry costs 1 by default, so beyond 1000 entries
    // the least recently used ones are deleted.
    lines_.insert(key, lines);
  }
  drawLines(painter, rect, font, *lines);
}
