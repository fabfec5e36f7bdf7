/*
 * Passes six profiles to autoUpdateProfiles with a callback that logs their ids, and checks which
 * ones are updated, in which order, and that one failing update does not stop those after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/profile_auto_update.h"
#include "test_support.h"

namespace {

// The defaults describe a profile that updates every 24 hours from a web address, so each case
// changes only what it is about.
Profile profile(qint64 id, std::optional<QDateTime> lastUpdate, bool autoUpdate = true,
                QString url = QStringLiteral("https://sub.example/p")) {
  Profile result;
  result.id = id;
  result.url = std::move(url);
  result.lastUpdateDate = std::move(lastUpdate);
  result.autoUpdate = autoUpdate;
  result.autoUpdateDuration = std::chrono::hours(24);
  return result;
}

TEST(ProfileAutoUpdateTest, DueProfilesUpdateInOrderAndAFailureStopsNone) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QList<Profile> profiles{
      profile(1, std::nullopt),             // never updated
      profile(2, now.addSecs(-600)),        // 10 minutes ago, daily
      profile(3, now.addDays(-2)),          // overdue, fails
      profile(4, std::nullopt, false),      // auto-update off
      profile(5, std::nullopt, true, {}),   // from a file
      profile(6, now.addSecs(-25 * 3600)),  // overdue
  };
  QList<qint64> updated;
  await(autoUpdateProfiles(profiles, [&](Profile p) -> QCoro::Task<> {
    // Logged before the throw, so profile 3 counts as tried.
    updated.append(p.id);
    if (p.id == 3) throw std::runtime_error("download failed");
    co_return;
  }));
  // Profile 6 is due because 25 hours exceed its 24, while 2 is not after 10 minutes.
  EXPECT_EQ(updated, (QList<qint64>{1, 3, 6}));
}

}  // namespace
