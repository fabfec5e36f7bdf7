#pragma once

#include "model/profiles_writer.h"

class AppDatabase;

// Stores the profiles list in the app database; a failed write is logged and the list stays.
class DatabaseProfilesWriter : public ProfilesWriter {
 public:
  explicit DatabaseProfilesWriter(AppDatabase& database) : database_(database) {}

  void setProfiles(const QList<Profile>& profiles) override;
  void putProfile(const Profile& profile) override;

 private:
  AppDatabase& database_;
};
