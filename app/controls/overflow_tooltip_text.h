#pragma once

#include <QLabel>

#include "controls/text_style.h"

// One line of text, cut with an ellipsis when too wide; then the whole text shows as a tooltip.
class OverflowTooltipText : public QLabel {
  Q_OBJECT

 public:
  OverflowTooltipText(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

  void setFullText(const QString& text);
  const QString& fullText() const { return fullText_; }
  bool overflows() const { return !toolTip().isEmpty(); }

  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  QString fullText_;
};
