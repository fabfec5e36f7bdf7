#include "pages/account/code_countdown.h"

#include "l10n/message_catalogue.h"

CodeCountdown::CodeCountdown(std::chrono::milliseconds tick, QObject* parent) : QObject(parent) {
  timer_.setInterval(tick);
  connect(&timer_, &QTimer::timeout, this, &CodeCountdown::tick);
}

void CodeCountdown::start() {
  timer_.stop();
  seconds_ = kSeconds;
  counting_ = true;
  timer_.start();
  emit changed();
}

QString CodeCountdown::buttonText() const {
  if (counting_) return QString::number(seconds_) + appMessages().seconds();
  return appMessages().send();
}

void CodeCountdown::tick() {
  if (seconds_ - 1 > 0) {
    --seconds_;
  } else {
    seconds_ = 0;
    counting_ = false;
    timer_.stop();
  }
  emit changed();
}
