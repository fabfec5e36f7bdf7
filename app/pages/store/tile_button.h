#pragma once

#include <QPushButton>

// A checkable button laid out by its own layout (labels, marks), as large as that layout asks:
// a plain push button sizes to its own text and squeezes what its layout holds.
class TileButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
};
