#pragma once

#include <memory>
#include <optional>

#include "model/delay.h"
#include "model/delay_entries.h"
#include "state/notifier.h"

// Latency results by test URL and proxy name. Changes go through its own operations only: they
// keep the per-result entries (delayEntryProvider) in step.
class DelayDataSourceNotifier : public Notifier<DelayMap> {
 public:
  // Stores the measured value as it is (0 while a test runs, -1 when it failed); a result equal
  // to the stored one changes nothing. Amortised logarithmic: the map published before the last
  // one is kept and brought up to date in place, so no map is copied whole.
  void updateDelay(const Delay& delay);
  // Replaces every result.
  void replaceDelays(DelayMap delays);

  std::optional<int> stored(const DelayKey& key) const;
  const std::shared_ptr<DelayEntries>& entries() const { return entries_; }

 private:
  using Notifier::setState;
  using Notifier::updateNotifierState;

  static void store(DelayMap& map, const Delay& delay);

  std::shared_ptr<DelayEntries> entries_ = std::make_shared<DelayEntries>();
  // The map published before the current one, and the change it lacks; none after a
  // replacement, until the next update copies the current map once.
  DelayMap spare_;
  std::optional<Delay> spareLacks_;
  bool spareValid_ = false;
};
