#pragma once

#include <QHash>
#include <optional>

// The cached value of key; a key that is missing or holds nothing is computed and stored first.
template <typename Key, typename Value, typename Compute>
Value putIfAbsentAndGet(QHash<Key, std::optional<Value>>& map, const Key& key, Compute compute) {
  std::optional<Value>& slot = map[key];
  if (!slot) slot = compute();
  return *slot;
}
