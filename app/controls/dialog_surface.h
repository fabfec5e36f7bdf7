#pragma once

#include <QFrame>

// A dialog's card: the scheme's high surface container (it stands out from a dimmed page in a
// dark theme too) with the dialogs' rounded corners, under whatever the dialog lays out on it.
class DialogSurface : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
