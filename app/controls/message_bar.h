#pragma once

#include <QFrame>

class MessageQueue;
class QLabel;
class QPushButton;

// The shown message of a queue, at the bottom of the window above every route.
class MessageBar : public QFrame {
  Q_OBJECT

 public:
  MessageBar(MessageQueue& queue, QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void place();

  MessageQueue& queue_;
  QLabel* text_;
  QPushButton* action_;
};
