#pragma once

#include <QFrame>

// A notice shown on its own: the head with an icon and the title, a divider and the content as
// rich content scrolling inside at most 80 % of the window (and 800 wide), with a round close
// button at the top right.
class NoticePopupDialog : public QFrame {
  Q_OBJECT

 public:
  NoticePopupDialog(const QString& title, const QString& content, QWidget* window,
                    QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
