#pragma once

#include <QPushButton>

#include "controls/look.h"
#include "controls/ui_text.h"

class CircularProgress;

// A button with an icon before its label; while busy a small ring in the icon's colour takes the
// icon's place and the button takes no taps.
class BusyIconButton : public QPushButton {
  Q_OBJECT

 public:
  BusyIconButton(UiText text, char32_t icon, ColorRole iconRole, QWidget* parent = nullptr);

  void setBusy(bool busy);
  bool isBusy() const { return busy_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showIcon(const Look& look);
  void placeRing();

  char32_t icon_;
  ColorRole iconRole_;
  CircularProgress* ring_;
  bool busy_ = false;
};
