#pragma once

#include <QLabel>

// Text whose emoji are drawn in the app's emoji font.
class EmojiText : public QLabel {
  Q_OBJECT

 public:
  explicit EmojiText(const QString& text, QWidget* parent = nullptr);

  void setPlainText(const QString& text);

  // The rich text of the runs: plain runs escaped, emoji runs in the emoji font.
  static QString richText(const QString& text);
};
