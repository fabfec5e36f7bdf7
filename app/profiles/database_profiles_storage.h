#pragma once

#include "model/profiles_storage.h"

class AppDatabase;

// Mirrors the profiles list into the profiles table; a failed write is logged.
class DatabaseProfilesStorage : public ProfilesStorage {
 public:
  explicit DatabaseProfilesStorage(AppDatabase& database) : database_(database) {}

  void storeProfile(const Profile& profile) override;
  void storeProfiles(const QList<Profile>& profiles) override;
  void deleteProfile(qint64 id) override;

 private:
  AppDatabase& database_;
};
