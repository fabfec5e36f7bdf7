#include "model/delay_data_source_notifier.h"

void DelayDataSourceNotifier::updateDelay(const Delay& delay) {
  const auto byUrl = state().constFind(delay.url);
  if (byUrl != state().cend()) {
    const auto stored = byUrl->constFind(delay.name);
    if (stored != byUrl->cend() && *stored == delay.value) return;
  }
  DelayMap next = state();
  next[delay.url].insert(delay.name, delay.value);
  setState(std::move(next));
}
