/*
 * Keeps the profile list in memory and mirrors each change to the database. Both operations set
 * the state first, so readers see the new list before the write has ended, and then hand the
 * write's future to logFailure, which outlives the call.
 */
#include "profiles/profiles_notifier.h"

#include <algorithm>

#include "model/state/provider_container.h"
#include "profiles/app_database.h"
#include "profiles/profile_label.h"
#include "profiles/profiles_dao.h"
#include "profiles/profiles_provider.h"
#include "startup/log/app_logger.h"

namespace {

template <typename T>
void logFailure(QFuture<T> write, AppDatabase& database, const QString& what) {
  QFuture<void> finished;
  // The value of a non-void write is dropped, so one handler returning nothing fits both kinds of
  // future.
  if constexpr (std::is_void_v<T>)
    finished = write;
  else
    finished = write.then([](T) {});
  // With the database as context, the handler runs in that object's thread.
  finished.onFailed(&database, [what](const std::exception& error) {
    appLog(what + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()), LogLevel::error);
  });
}

}  // namespace

void ProfilesNotifier::setProfiles(const QList<Profile>& profiles) {
  setState(profiles);
  AppDatabase& database = *container().read(appDatabaseProvider);
  logFailure(database.profilesDao().setProfiles(profiles), database,
             QStringLiteral("Storing the profiles"));
}

void ProfilesNotifier::putProfile(const Profile& profile) {
  QList<Profile> profiles = state();
  Profile stored = profile;
  // The label is settled before either write, so the list and the row get the same text.
  stored.label = uniqueProfileLabel(profiles, profile.label, profile.id);
  const auto it = std::find_if(profiles.begin(), profiles.end(),
                               [&](const Profile& other) { return other.id == profile.id; });
  if (it == profiles.end())
    profiles.append(stored);
  else
    *it = stored;
  setState(profiles);
  AppDatabase& database = *container().read(appDatabaseProvider);
  logFailure(database.profilesDao().upsertProfile(stored), database,
             QStringLiteral("Storing profile %1").arg(stored.id));
}
