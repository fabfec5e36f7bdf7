#pragma once

#include <QPushButton>

#include "controls/ui_text.h"

class CircularProgress;

// A filled button whose label gives way to a small ring in the label's colour while its work
// runs; it takes no taps then.
class BusyButton : public QPushButton {
  Q_OBJECT

 public:
  explicit BusyButton(UiText text, QWidget* parent = nullptr);

  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  // Enabled when not busy and the page allows it.
  void setAllowed(bool allowed);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showFace();

  UiText text_;
  CircularProgress* ring_;
  bool busy_ = false;
  bool allowed_ = true;
};
