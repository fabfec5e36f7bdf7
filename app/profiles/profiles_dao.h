#pragma once

#include <QFuture>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "model/profile.h"
#include "profiles/database_watch.h"
#include "profiles/profiles_companion.h"

class AppDatabase;
class DatabaseConnection;

// Reads and writes of the profiles table.
class ProfilesDao {
 public:
  explicit ProfilesDao(AppDatabase& database) : database_(database) {}

  // Every field present; the order is the given one, else the profile's own.
  static ProfilesCompanion profileToCompanion(const Profile& profile,
                                              std::optional<qint64> order = std::nullopt);
  // On the worker: every profile, by order (rows without one last), then by id.
  static QList<Profile> readProfiles(DatabaseConnection& connection);

  QFuture<QList<Profile>> profilesQuery();
  std::unique_ptr<DatabaseWatch> watchProfiles(std::function<void(const QList<Profile>&)> onData,
                                               DatabaseWatch::ErrorHandler onError);

  // Inserts the profile or updates the stored row with the same id; gives the profile's id.
  QFuture<qint64> upsertProfile(const Profile& profile, std::optional<qint64> order = std::nullopt);
  // Replaces the table's content with the list, each profile's order being its index.
  QFuture<void> setProfiles(const QList<Profile>& profiles);
  // The number of deleted rows; the profile's rule links go with it.
  QFuture<int> deleteProfile(qint64 id);

 private:
  AppDatabase& database_;
};
