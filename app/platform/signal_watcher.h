#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Turns SIGTERM and SIGINT into a Qt signal on the event loop (the handlers only write the
// signal number to a socket pair). One per process.
class SignalWatcher : public QObject {
  Q_OBJECT

 public:
  explicit SignalWatcher(QObject* parent = nullptr);
  ~SignalWatcher() override;

 signals:
  void received(int signalNumber);

 private:
  void drain();

  std::unique_ptr<QSocketNotifier> notifier_;
};
