#include "profiles/database_profiles_storage.h"

#include "profiles/app_database.h"
#include "profiles/profiles_dao.h"
#include "startup/log/app_logger.h"

namespace {

template <typename T>
void logFailure(QFuture<T> write, AppDatabase& database, const QString& what) {
  QFuture<void> finished;
  if constexpr (std::is_void_v<T>)
    finished = write;
  else
    finished = write.then([](T) {});
  finished.onFailed(&database, [what](const std::exception& error) {
    appLog(what + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()), LogLevel::error);
  });
}

}  // namespace

void DatabaseProfilesStorage::storeProfile(const Profile& profile) {
  logFailure(database_.profilesDao().upsertProfile(profile), database_,
             QStringLiteral("Storing profile %1").arg(profile.id));
}

void DatabaseProfilesStorage::storeProfiles(const QList<Profile>& profiles) {
  logFailure(database_.profilesDao().setProfiles(profiles), database_,
             QStringLiteral("Storing the profiles"));
}

void DatabaseProfilesStorage::deleteProfile(qint64 id) {
  logFailure(database_.profilesDao().deleteProfile(id), database_,
             QStringLiteral("Deleting profile %1").arg(id));
}
