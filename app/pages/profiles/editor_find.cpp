/*
 * Keeps the list of matches in step with the text, the pattern and the two switches by searching
 * afresh on each change. While closed, new text is only stored; opening then searches it.
 */
#include "pages/profiles/editor_find.h"

#include <QRegularExpression>

void EditorFind::open(const QString& pattern) {
  open_ = true;
  if (!pattern.isEmpty()) pattern_ = pattern;
  search();
}

// Pattern and text are kept, so opening again without a new pattern repeats the last search.
void EditorFind::close() {
  open_ = false;
  matches_.clear();
  current_ = 0;
}

void EditorFind::setText(const QString& text) {
  text_ = text;
  if (open_) search();
}

void EditorFind::setPattern(const QString& pattern) {
  pattern_ = pattern;
  search();
}

void EditorFind::toggleCaseSensitive() {
  caseSensitive_ = !caseSensitive_;
  search();
}

void EditorFind::toggleRegularExpression() {
  regularExpression_ = !regularExpression_;
  search();
}

std::optional<TextMatch> EditorFind::current() const {
  if (matches_.isEmpty()) return std::nullopt;
  return matches_.at(current_);
}

void EditorFind::next() {
  if (!matches_.isEmpty()) current_ = (current_ + 1) % matches_.size();
}

void EditorFind::previous() {
  // Adding the size first avoids a negative index: from 0 of 3 it gives 2.
  if (!matches_.isEmpty()) current_ = (current_ + matches_.size() - 1) % matches_.size();
}

QString EditorFind::position(const QString& none) const {
  if (matches_.isEmpty()) return none;
  return QStringLiteral("%1/%2").arg(current_ + 1).arg(matches_.size());
}

void EditorFind::search() {
  // Remembered before clearing. If the match at 10 was current and the new ones start at 4 and 12,
  // 12 becomes current; if none follows, the first does.
  const qsizetype previousStart = matches_.isEmpty() ? 0 : matches_.at(current_).start;
  matches_.clear();
  current_ = 0;
  if (!open_ || pattern_.isEmpty()) return;
  QRegularExpression expression(
      regularExpression_ ? pattern_ : QRegularExpression::escape(pattern_),
      caseSensitive_ ? QRegularExpression::NoPatternOption
                     : QRegularExpression::CaseInsensitiveOption);
  // An unfinished expression counts as no matches.
  if (!expression.isValid()) return;
  QRegularExpressionMatchIterator found = expression.globalMatch(text_);
  while (found.hasNext()) {
    const QRegularExpressionMatch match = found.next();
    // Empty matches (of patterns like "a*") select nothing and would never move on.
    if (match.capturedLength() == 0) continue;
    matches_.append({match.capturedStart(), match.capturedLength()});
  }
  // Stay at the match where the search was, or the first one after it.
  for (qsizetype i = 0; i < matches_.size(); ++i)
    if (matches_.at(i).start >= previousStart) {
      current_ = i;
      break;
    }
}
