#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The app's emoji font (Debian's colour emoji font).
extern const QString kEmojiFontFamily;

// Painted text whose emoji are drawn in the emoji font, as EmojiText shows them: one line in
// rect, aligned by the flags' alignment, cut with an ellipsis when it does not fit.
void drawEmojiText(QPainter& painter, const QRectF& rect, int flags, const QString& text);
