#include "controls/emoji_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "controls/emoji_runs.h"

const QString kEmojiFontFamily = QStringLiteral("Noto Color Emoji");

void drawEmojiText(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
  const QFont font = painter.font();
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
  QFont emojiFont = font;
  emojiFont.setFamilies({kEmojiFontFamily});
  QList<QTextLayout::FormatRange> formats;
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
  QTextLayout layout(shown, font);
  layout.setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return;
  const qreal width = line.naturalTextWidth();
  const qreal height = line.height();
  qreal x = rect.left();
  if (flags & Qt::AlignHCenter)
    x += (rect.width() - width) / 2;
  else if (flags & Qt::AlignRight)
    x += rect.width() - width;
  qreal y = rect.top();
  if (flags & Qt::AlignVCenter)
    y += (rect.height() - height) / 2;
  else if (flags & Qt::AlignBottom)
    y += rect.height() - height;
  layout.draw(&painter, QPointF(x, y));
}
