/*
 * Turns plain text into rich text for the label, wrapping emoji runs in a font span, and keeps the
 * unformatted text as the accessible name.
 */
#include "controls/emoji_text.h"

#include "controls/emoji_painter.h"
#include "controls/emoji_runs.h"

EmojiText::EmojiText(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setPlainText(text);
}

void EmojiText::setPlainText(const QString& text) {
  setText(richText(text));
  setAccessibleName(text);
}

QString EmojiText::richText(const QString& text) {
  QString html;
  for (const EmojiRun& run : emojiRuns(text)) {
    // Escaping comes first, or the inserted line breaks would be escaped as well.
    const QString escaped = run.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    html += run.emoji ? QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
                            .arg(kEmojiFontFamily, escaped)
                      : escaped;
  }
  return html;
}
