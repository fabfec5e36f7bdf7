/*
 * Steps a count down on a repeating timer and emits changed after the start and after each step,
 * which is the cue to read buttonText() again.
 */
#include "pages/account/code_countdown.h"

#include "l10n/message_catalogue.h"

namespace {

// Chinese, Japanese and Korean write a count and its unit together; the others with a space.
bool joinsCountAndUnit(const QString& locale) {
  return locale.startsWith(QLatin1String("zh")) || locale == QLatin1String("ja") ||
         locale == QLatin1String("ko");
}

}  // namespace

CodeCountdown::CodeCountdown(std::chrono::milliseconds tick, QObject* parent) : QObject(parent) {
  timer_.setInterval(tick);
  connect(&timer_, &QTimer::timeout, this, &CodeCountdown::tick);
}

// Also restarts a running countdown, from the full 60 and with a whole first interval.
void CodeCountdown::start() {
  timer_.stop();
  seconds_ = kSeconds;
  counting_ = true;
  timer_.start();
  emit changed();
}

QString CodeCountdown::buttonText() const {
  if (counting_) {
    const QString gap = joinsCountAndUnit(currentLocaleName()) ? QString() : QStringLiteral(" ");
    return QString::number(seconds_) + gap + appMessages().seconds();
  }
  return appMessages().send();
}

void CodeCountdown::tick() {
  // From 60, the first 59 ticks lead down to 1; the 60th sets 0 and ends the count, so
  // buttonText() goes from 1 straight to the send text and does not show 0.
  if (seconds_ - 1 > 0) {
    --seconds_;
  } else {
    seconds_ = 0;
    counting_ = false;
    timer_.stop();
  }
  emit changed();
}
