#pragma once

#include <QWidget>

#include "controls/ui_text.h"

// The brand of the wide sign-in layouts: a round translucent badge with the app's icon over a
// title in bold white.
class LoginBrandPanel : public QWidget {
  Q_OBJECT

 public:
  explicit LoginBrandPanel(UiText title, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  UiText title_;
};
