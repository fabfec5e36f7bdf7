/*
 * Raises and lowers the busy flag, delaying a stop that comes early.
 */
#include "model/loading_notifier.h"

LoadingNotifier::LoadingNotifier(LoadingTag tag) : KeyedNotifier(tag) {
  stopTimer_.setSingleShot(true);
  stopTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&stopTimer_, &QTimer::timeout, [this] { setState(false); });
}

void LoadingNotifier::startLoading() {
  stopTimer_.stop();
  raisedAt_ = std::chrono::steady_clock::now();
  setState(true);
}

void LoadingNotifier::stopLoading() {
  // Without an earlier raise, the minimum counts as already shown.
  const auto shown = raisedAt_ ? std::chrono::steady_clock::now() - *raisedAt_
                               : std::chrono::steady_clock::duration(minimumShown);
  if (shown >= minimumShown) {
    stopTimer_.stop();
    setState(false);
    return;
  }
  // Rounding up keeps the full second: 250.4 ms shown leaves 749.6, so 750.
  stopTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(minimumShown - shown));
}
