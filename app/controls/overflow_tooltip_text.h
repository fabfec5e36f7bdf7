#pragma once

#include <QLabel>
#include <functional>

#include "controls/look.h"
#include "controls/text_style.h"
#include "controls/ui_text.h"

// One line of text, cut with an ellipsis when too wide; then the whole text shows as a tooltip.
// Its text and font follow the app's look and language.
class OverflowTooltipText : public QLabel {
  Q_OBJECT

 public:
  using FontOf = std::function<QFont(const Look&)>;

  OverflowTooltipText(UiText text, TextRole role, QWidget* parent = nullptr);
  OverflowTooltipText(UiText text, FontOf font, QWidget* parent = nullptr);

  void setFullText(UiText text);
  const QString& fullText() const { return fullText_; }
  bool overflows() const { return !toolTip().isEmpty(); }

  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showText();
  void fit();

  UiText text_;
  QString fullText_;
};
