/*
 * Checks changedDelays, which compares two maps of delays, nested by address and name, and lists
 * the keys that were added, removed or changed, or gives nullopt when they exceed a limit. One
 * test uses handmade maps, the other successive states published by the delay store.
 */
#include "model/delay_changes.h"

#include <gtest/gtest.h>

#include "model/delay_data_source_notifier.h"
#include "model/runtime_providers.h"
#include "state/provider_container.h"

namespace {

DelayKey key(const char* url, const char* name) {
  return DelayKey{QString::fromUtf8(url), QString::fromUtf8(name)};
}

TEST(DelayChanges, FindsAddedRemovedAndChangedEntriesUpToTheLimit) {
  // The entry c exists without a delay. That differs from a delay of 0, so the case that sets it
  // to 0 expects it among the changes.
  const DelayMap before{{"u", {{"a", 10}, {"b", 20}, {"c", std::nullopt}}}, {"v", {{"a", 5}}}};
  const struct {
    DelayMap after;
    std::optional<QList<DelayKey>> changed;
  } cases[] = {
      {before, QList<DelayKey>{}},
      {{{"u", {{"a", 10}, {"b", 21}, {"c", std::nullopt}}}, {"v", {{"a", 5}}}},
       QList<DelayKey>{key("u", "b")}},
      {{{"u", {{"a", 10}, {"b", 20}, {"c", 0}, {"d", -1}}}, {"v", {{"a", 5}}}},
       QList<DelayKey>{key("u", "c"), key("u", "d")}},
      {{{"u", {{"b", 20}, {"c", std::nullopt}}}}, QList<DelayKey>{key("u", "a"), key("v", "a")}},
      {{{"w", {{"a", 1}, {"b", 2}, {"c", 3}}}}, std::nullopt},  // six changes, limit four
  };
  for (const auto& c : cases) EXPECT_EQ(changedDelays(before, c.after, 4), c.changed);
}

// The maps the store publishes share what one result leaves alone, so the walk stays short.
TEST(DelayChanges, OneResultInTheStoreIsOneChange) {
  ProviderContainer container;
  auto& delays = container.notifier(delayDataSourceProvider);
  for (int i = 0; i < 100; ++i) delays.updateDelay(Delay{QStringLiteral("n%1").arg(i), "u", i});
  for (int round = 0; round < 3; ++round) {
    const DelayMap before = container.read(delayDataSourceProvider);
    // 1000 + round differs from the value before it in each round, so the update is a real change
    // of one entry.
    delays.updateDelay(Delay{QStringLiteral("n7"), "u", 1000 + round});
    EXPECT_EQ(changedDelays(before, container.read(delayDataSourceProvider), 64),
              QList<DelayKey>{key("u", "n7")});
  }
}

}  // namespace
