/*
 * Updates the delay map by alternating between two copies, then tells the notifier of the changed
 * key. Each update replays the change the spare missed, adds the new one, and keeps the previously
 * published map as the next spare.
 */
#include "model/delay_data_source_notifier.h"

void DelayDataSourceNotifier::store(DelayMap& map, const Delay& delay) {
  map[delay.url].insert(delay.name, delay.value);
}

void DelayDataSourceNotifier::updateDelay(const Delay& delay) {
  const auto byUrl = state().constFind(delay.url);
  if (byUrl != state().cend()) {
    const auto stored = byUrl->constFind(delay.name);
    if (stored != byUrl->cend() && *stored == delay.value) return;
  }
  // The spare is unshared unless a reader kept it, so the changes land in place; copy-on-write
  // protects a reader that did.
  DelayMap next = spareValid_ ? std::exchange(spare_, {}) : state();
  if (spareValid_ && spareLacks_) store(next, *spareLacks_);
  store(next, delay);
  // Taken before setState replaces it. After updates d1 and d2 the state holds both, while the
  // spare holds d1 and lacks d2.
  DelayMap published = state();
  setState(std::move(next));
  spare_ = std::move(published);
  spareLacks_ = delay;
  spareValid_ = true;
  entries_->publish(DelayKey{delay.url, delay.name}, delay.value);
}

void DelayDataSourceNotifier::replaceDelays(DelayMap delays) {
  // The old spare descends from the replaced map, so reusing it would bring back discarded
  // results.
  spare_ = {};
  spareLacks_.reset();
  spareValid_ = false;
  setState(std::move(delays));
  entries_->forEach([this](const DelayKey& key, Notifier<std::optional<int>>& entry) {
    entry.setState(stored(key));
  });
}

std::optional<int> DelayDataSourceNotifier::stored(const DelayKey& key) const {
  const auto byUrl = state().constFind(key.url);
  if (byUrl == state().cend()) return std::nullopt;
  return byUrl->value(key.name);
}
