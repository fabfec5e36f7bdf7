#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

// Text wrapped at word boundaries to at most maxLines lines; the last one shown is cut with an
// ellipsis when the text goes on.
class ClampedText : public QWidget {
  Q_OBJECT

 public:
  ClampedText(int maxLines, QWidget* parent = nullptr);

  void setText(const QString& text);
  // 0: no clamp, the whole text in as many lines as it takes.
  void setMaxLines(int maxLines);
  const QString& text() const { return text_; }
  void setColor(const QColor& color);
  // Left unless set; the lines are centred vertically in their line height either way.
  void setAlignment(Qt::Alignment horizontal);

  // The lines as drawn at the width.
  QStringList linesAt(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int maxLines_;
  QString text_;
  QColor color_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
};
