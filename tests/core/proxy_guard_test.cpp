/*
 * Checks that an armed guard applies its parameters repeatedly, and falls silent once an update
 * carries none.
 */
#include "core/proxy_guard.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(ProxyGuard, ReappliesOnItsIntervalUntilItsParametersGo) {
  std::optional<ProxyGuardParams> params = ProxyGuardParams{7892, {QStringLiteral("localhost")}, 1};
  QList<int> applied;
  ProxyGuard guard([&] { return params; },
                   [&](const ProxyGuardParams& p) { applied.append(p.port); });
  guard.update(params);
  EXPECT_TRUE(guard.isArmed());
  ASSERT_TRUE(waitUntil([&] { return applied.size() >= 2; }, 4s));
  EXPECT_EQ(applied.front(), 7892);

  params.reset();  // the proxy stopped or the guard was switched off
  guard.update(params);
  EXPECT_FALSE(guard.isArmed());
  // The count is taken after the disarming update, so earlier applications do not matter and only
  // a late one would break the equality.
  const qsizetype seen = applied.size();
  spinFor(1200ms);
  EXPECT_EQ(applied.size(), seen);
}

}  // namespace
