#pragma once

#include <QList>
#include <QString>
#include <optional>

// One match of a search: where it starts in the text and how many characters it covers.
struct TextMatch {
  qsizetype start = 0;
  qsizetype length = 0;

  bool operator==(const TextMatch&) const = default;
};

// The search of the code editor: open or closed, its pattern and switches, the matches in the
// text and the current one. Moving past the last match comes back to the first, and back.
class EditorFind {
 public:
  bool isOpen() const { return open_; }
  void open(const QString& pattern);
  void close();

  void setText(const QString& text);
  void setPattern(const QString& pattern);
  const QString& pattern() const { return pattern_; }
  bool caseSensitive() const { return caseSensitive_; }
  bool regularExpression() const { return regularExpression_; }
  void toggleCaseSensitive();
  void toggleRegularExpression();

  const QList<TextMatch>& matches() const { return matches_; }
  bool hasResult() const { return !matches_.isEmpty(); }
  std::optional<TextMatch> current() const;
  void next();
  void previous();
  // "none" (the given text) without matches, otherwise "<current + 1>/<count>".
  QString position(const QString& none) const;

 private:
  void search();

  bool open_ = false;
  QString text_;
  QString pattern_;
  bool caseSensitive_ = false;
  bool regularExpression_ = false;
  QList<TextMatch> matches_;
  qsizetype current_ = 0;
};
