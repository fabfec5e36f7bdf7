#include "core/private/expiry_queue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// Added out of order, and one more added while the earliest expires: all go, by deadline.
TEST(ExpiryQueue, ExpiresEveryIdInDeadlineOrder) {
  QStringList expired;
  ExpiryQueue* self = nullptr;
  ExpiryQueue queue([&](const QString& id) {
    expired.append(id);
    if (id == u"early") self->add(0ms, QStringLiteral("added"));
  });
  self = &queue;
  queue.add(120ms, QStringLiteral("late"));
  queue.add(10ms, QStringLiteral("early"));
  queue.add(60ms, QStringLiteral("middle"));
  ASSERT_TRUE(waitUntil([&] { return expired.size() == 4; }));
  EXPECT_EQ(expired, (QStringList{"early", "added", "middle", "late"}));
}

}  // namespace
