#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

// The app's emoji font (Debian's colour emoji font).
extern const QString kEmojiFontFamily;

// One line of text laid out with its emoji in the emoji font, placed relative to the top left of
// the rect it was laid out for; drawn in the painter's pen. Laying out is the costly part (the
// colour emoji glyphs are decoded to be measured), so a line can be kept and drawn again.
struct EmojiLine {
  std::unique_ptr<QTextLayout> layout;
  QPointF offset;

  void draw(QPainter& painter, QPointF rectTopLeft) const;
};

// The line that drawEmojiText draws; none when nothing is to be drawn.
EmojiLine layoutEmojiLine(const QFont& font, const QSizeF& rectSize, int flags,
                          const QString& text);

// Painted text whose emoji are drawn in the emoji font, as EmojiText shows them: one line in
// rect, aligned by the flags' alignment, cut with an ellipsis when it does not fit.
void drawEmojiText(QPainter& painter, const QRectF& rect, int flags, const QString& text);
