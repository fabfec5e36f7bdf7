/*
 * Remembers the last title set and its time to decide whether a new rate text goes out.
 */
#include "shell/tray_title_throttle.h"

std::optional<QString> TrayTitleThrottle::update(bool showTrayTitle, const QString& rateText,
                                                 Clock::time_point now) {
  if (!showTrayTitle) {
    // Forgetting both lets the first text after switching back on through at once.
    lastText_.reset();
    lastSetAt_.reset();
    return QString();
  }
  if (lastText_ == rateText) return std::nullopt;
  if (lastSetAt_ && now - *lastSetAt_ < kMinimumInterval) return std::nullopt;
  lastText_ = rateText;
  lastSetAt_ = now;
  return rateText;
}
