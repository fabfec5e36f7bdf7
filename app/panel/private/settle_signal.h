#pragma once

#include <QCoroTask>
#include <QObject>

// A one-shot event that coroutines can wait for, also after it happened.
class SettleSignal : public QObject {
  Q_OBJECT

 public:
  bool isSettled() const { return settled_; }
  void settle();
  QCoro::Task<> wait();

 signals:
  void settledNow();

 private:
  bool settled_ = false;
};
