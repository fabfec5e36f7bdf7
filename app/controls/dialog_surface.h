#pragma once

#include <QFrame>

// A dialog's card: the window's surface with the dialogs' rounded corners, under whatever the
// dialog lays out on it.
class DialogSurface : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
