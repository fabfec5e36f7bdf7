#pragma once

#include <QString>
#include <chrono>
#include <optional>

// Decides the tray title: a new rate text is shown at most once every 3 s; a text that comes
// sooner is dropped, not kept for later. Turning the title off clears it at once.
class TrayTitleThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMinimumInterval = std::chrono::milliseconds(3000);

  // The title to set now, or nothing when the tray keeps its title.
  std::optional<QString> update(bool showTrayTitle, const QString& rateText,
                                Clock::time_point now = Clock::now());

 private:
  std::optional<QString> lastText_;
  std::optional<Clock::time_point> lastSetAt_;
};
