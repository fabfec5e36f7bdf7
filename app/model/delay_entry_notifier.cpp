/*
 * Seeds a per-result notifier with the value that the container's delay source holds for its key.
 */
#include "model/delay_entry_notifier.h"

#include "model/runtime_providers.h"
#include "state/provider_container.h"

std::optional<int> DelayEntryNotifier::build() {
  DelayDataSourceNotifier& delays = container().notifier(delayDataSourceProvider);
  attachment_ = DelayEntries::attach(delays.entries(), key(), this);
  return delays.stored(key());
}
