#pragma once

#include <optional>

#include "model/delay_entries.h"
#include "model/delay_key.h"
#include "model/keyed_notifier.h"

// One result of the delay map, told only when that result changes.
class DelayEntryNotifier : public KeyedNotifier<DelayKey, std::optional<int>> {
 public:
  using KeyedNotifier::KeyedNotifier;

 protected:
  std::optional<int> build() override;

 private:
  DelayEntries::Attachment attachment_;
};
