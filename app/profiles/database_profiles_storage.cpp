/*
 * Hands each change of the profiles list to the profiles DAO and passes the write it returns to
 * logWriteFailure with a text naming the operation; callers get no result back and so cannot tell
 * whether the write succeeded.
 */
#include "profiles/database_profiles_storage.h"

#include "profiles/app_database.h"
#include "profiles/private/write_failure_log.h"
#include "profiles/profiles_dao.h"

void DatabaseProfilesStorage::storeProfile(const Profile& profile) {
  logWriteFailure(database_.profilesDao().upsertProfile(profile), database_,
                  QStringLiteral("Storing profile %1").arg(profile.id));
}

void DatabaseProfilesStorage::storeProfiles(const QList<Profile>& profiles) {
  logWriteFailure(database_.profilesDao().setProfiles(profiles), database_,
                  QStringLiteral("Storing the profiles"));
}

void DatabaseProfilesStorage::deleteProfile(qint64 id) {
  logWriteFailure(database_.profilesDao().deleteProfile(id), database_,
                  QStringLiteral("Deleting profile %1").arg(id));
}
