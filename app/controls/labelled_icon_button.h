#pragma once

#include <QAbstractButton>

#include "controls/ui_text.h"

// A round icon button with its label on one line below it. It is as wide as its label wants
// while there is room; squeezed, the label is cut with an ellipsis (the whole text then shows as
// a tooltip) down to the icon's width, unless the label is kept whole.
class LabelledIconButton : public QAbstractButton {
  Q_OBJECT

 public:
  LabelledIconButton(char32_t icon, UiText label, QWidget* parent = nullptr);

  // The label as drawn at the current width.
  QString shownLabel() const;
  // Squeezed, this one keeps its whole label (and its neighbours give way).
  void setLabelKept(bool kept);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const char32_t glyph_;
  bool hovered_ = false;
  bool labelKept_ = false;
};
