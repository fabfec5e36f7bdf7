#pragma once

#include <QRgb>

#include "controls/dialog_frame.h"

class ColorWheelPicker;
class QPushButton;

// Picks a custom primary colour on the colour wheel. "Confirm" closes with the colour as a
// 32-bit ARGB integer (uint), "Cancel" with none. It starts at opaque black, so a picked colour
// is never fully transparent.
class PaletteColorDialog : public DialogFrame {
  Q_OBJECT

 public:
  static constexpr QRgb startColor = 0xFF000000;

  PaletteColorDialog();

  QRgb color() const { return color_; }
  ColorWheelPicker* wheel() const { return wheel_; }

 private:
  void showColor();

  QRgb color_ = startColor;
  ColorWheelPicker* wheel_;
  QPushButton* label_;
};
