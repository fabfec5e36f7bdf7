/*
 * Walks the profiles one by one and refreshes those that are due, judging each against the clock
 * only when its turn comes.
 */
#include "core/profile_auto_update.h"

#include <exception>

#include "base/app_logger.h"

bool isProfileUpdateDue(const Profile& profile, const QDateTime& now) {
  if (!profile.autoUpdate || profile.url.isEmpty()) return false;
  if (!profile.lastUpdateDate) return true;
  const auto interval =
      std::chrono::duration_cast<std::chrono::milliseconds>(profile.autoUpdateDuration);
  // Strictly earlier than now: updated at 10:00 with a 60-minute interval, a profile is not due at
  // 11:00:00.000 but is a millisecond later.
  return profile.lastUpdateDate->addMSecs(interval.count()) < now;
}

QCoro::Task<> autoUpdateProfiles(QList<Profile> profiles,
                                 std::function<QCoro::Task<>(Profile)> updateProfile) {
  for (Profile& profile : profiles) {
    if (!isProfileUpdateDue(profile, QDateTime::currentDateTimeUtc())) continue;
    try {
      co_await updateProfile(std::move(profile));
    } catch (const std::exception& error) {
      appLog(QString::fromUtf8(error.what()), LogLevel::warning);
    }
  }
}
