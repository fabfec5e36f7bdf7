#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The places panel content is shown; they differ in the Markdown test, the styles and the text
// of a picture that fails (the popup is the notice shown over the dashboard).
enum class RichContentProfile { article, notice, popup };

// Whether panel content reads as Markdown (the notice form, and the article form that also
// takes four or more lines without any "<").
bool looksLikeMarkdown(const QString& text);
bool looksLikeArticleMarkdown(const QString& text);

// The HTML drawn for panel content: Markdown converted (with the GitHub extensions, heading
// anchors, alert blocks, emoji short codes and colour swatches), HTML as it is, plain text in a
// paragraph.
QString toDisplayHtml(const QString& text, RichContentProfile profile);

// The emoji of a short code's name (without the colons, any case); none for an unknown name.
std::optional<QString> emojiOfShortcode(const QString& name);
// The colour a code span holds when it is only a colour: #rgb, #rgba, #rrggbb, #rrggbbaa,
// rgb(), rgba(), hsl() or hsla().
std::optional<QColor> colourOfLiteral(const QString& literal);

// Panel seconds as local "yyyy-MM-dd HH:mm".
QString formatTimestamp(qint64 seconds);
// HTML as one line of plain text.
QString stripHtml(const QString& html);
