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

  // Emits `received` now for every signal that arrived and was not yet handed on: for code
  // that must know whether the app is being ended before it reacts to something that came
  // with it (a core ended by the same signal).
  void deliverPending();

 signals:
  void received(int signalNumber);

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};
