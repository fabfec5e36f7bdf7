#pragma once

#include <QTimer>
#include <chrono>
#include <optional>

#include "model/keyed_notifier.h"
#include "model/loading_tag.h"

// A busy flag that stays raised for at least a second, so a short task still shows it.
class LoadingNotifier : public KeyedNotifier<LoadingTag, bool> {
 public:
  explicit LoadingNotifier(LoadingTag tag);

  static constexpr std::chrono::milliseconds minimumShown{1000};

  // Cancels a pending stop and raises the flag.
  void startLoading();
  // Lowers the flag now, or when a second has passed since the last raise.
  void stopLoading();

 private:
  std::optional<std::chrono::steady_clock::time_point> raisedAt_;
  QTimer stopTimer_;
};
