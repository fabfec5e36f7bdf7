/*
 * Shortens the text to the given width, marks its emoji runs with the emoji font and lays out a
 * single line. The alignment is worked out once as an offset, so drawing a kept EmojiLine only
 * adds the rect's corner.
 */
#include "controls/emoji_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "controls/emoji_runs.h"

const QString kEmojiFontFamily = QStringLiteral("Noto Color Emoji");

void EmojiLine::draw(QPainter& painter, QPointF rectTopLeft) const {
  if (layout) layout->draw(&painter, rectTopLeft + offset);
}

EmojiLine layoutEmojiLine(const QFont& font, const QSizeF& rectSize, int flags,
                          const QString& text) {
  // Eliding comes first, so the format ranges below refer to the text that is really shown. It
  // measures with the base font.
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rectSize.width());
  QFont emojiFont = font;
  emojiFont.setFamilies({kEmojiFontFamily});
  QList<QTextLayout::FormatRange> formats;
  // Ranges count UTF-16 units, so plain runs must advance the position too: after one letter, an
  // emoji of two units gets start 1 and length 2.
  int at = 0;
  for (const EmojiRun& run : emojiRuns(shown)) {
    if (run.emoji) {
      QTextLayout::FormatRange range;
      range.start = at;
      range.length = int(run.text.size());
      range.format.setFont(emojiFont);
      formats.append(range);
    }
    at += int(run.text.size());
  }
  auto layout = std::make_unique<QTextLayout>(shown, font);
  layout->setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  layout->endLayout();
  // The empty result has no layout, and draw() then does nothing.
  if (!line.isValid()) return {};
  const qreal width = line.naturalTextWidth();
  const qreal height = line.height();
  qreal x = 0;
  if (flags & Qt::AlignHCenter)
    x += (rectSize.width() - width) / 2;
  else if (flags & Qt::AlignRight)
    x += rectSize.width() - width;
  qreal y = 0;
  if (flags & Qt::AlignVCenter)
    y += (rectSize.height() - height) / 2;
  else if (flags & Qt::AlignBottom)
    y += rectSize.height() - height;
  return EmojiLine{std::move(layout), QPointF(x, y)};
}

void drawEmojiText(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
  layoutEmojiLine(painter.font(), rect.size(), flags, text).draw(painter, rect.topLeft());
}
