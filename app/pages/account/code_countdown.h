#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// The wait before an e-mail code can be sent again: 60 down to 1, one step per tick.
class CodeCountdown : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSeconds = 60;

  explicit CodeCountdown(std::chrono::milliseconds tick, QObject* parent = nullptr);

  int seconds() const { return seconds_; }
  bool isCountingDown() const { return counting_; }
  void start();
  // The send-code button's text: the seconds left and "Seconds" (a space between them where the
  // locale writes one), else "Send".
  QString buttonText() const;

 signals:
  void changed();

 private:
  void tick();

  QTimer timer_;
  int seconds_ = 0;
  bool counting_ = false;
};
