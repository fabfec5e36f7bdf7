/*
 * Works out the scroll position from the clock when asked, so no timer runs here. start() sets the
 * period and the starting instant, stop() folds the elapsed part into stoppedAt_, and run() counts
 * on from there. A period of 0 means that no animation exists.
 */
#include "pages/support/notice_marquee.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kMillisPerPixel = 35;
constexpr qint64 kShortestPeriodMillis = 45'000;
constexpr qint64 kLongestPeriodMillis = 180'000;

}  // namespace

qint64 NoticeMarquee::periodMillisFor(double distance) {
  // At 35 ms per pixel, 2000 pixels give 70,000 ms, while 1000 give 35,000, raised to 45,000.
  return std::clamp(qint64(std::llround(distance * kMillisPerPixel)), kShortestPeriodMillis,
                    kLongestPeriodMillis);
}

void NoticeMarquee::start(const QString& text, double distance) {
  if (text.isEmpty() || distance <= 0) return;
  text_ = text;
  periodMicros_ = periodMillisFor(distance) * 1000;
  stoppedAt_ = 0;
  runningSince_ = clock_();
}

void NoticeMarquee::dispose() {
  periodMicros_ = 0;
  runningSince_.reset();
  stoppedAt_ = 0;
  text_.clear();
}

double NoticeMarquee::value() const {
  if (!exists()) return 0;
  if (!runningSince_) return stoppedAt_;
  // A halt at 0.75 plus half a period makes 1.25, which wraps to 0.25.
  const double turns = stoppedAt_ + double(clock_() - *runningSince_) / double(periodMicros_);
  return turns - std::floor(turns);
}

void NoticeMarquee::stop() {
  if (!runningSince_) return;
  stoppedAt_ = value();
  runningSince_.reset();
}

void NoticeMarquee::run() {
  // Folding first keeps a second activation from losing the part already scrolled.
  stop();
  runningSince_ = clock_();
}

void NoticeMarquee::handleAppLifecycleChange(Qt::ApplicationState state) {
  if (!exists()) return;
  switch (state) {
    case Qt::ApplicationActive:
      if (!text_.isEmpty()) run();
      return;
    case Qt::ApplicationInactive:
    case Qt::ApplicationSuspended:
      stop();
      return;
    case Qt::ApplicationHidden:
      return;
  }
}
