#pragma once

#include <QList>

#include "model/profile.h"

// Where the profiles list is stored; the app database implements it and the app hands it to
// the container at start. Writes are started, not awaited.
class ProfilesWriter {
 public:
  virtual ~ProfilesWriter() = default;
  // Rewrites the table with every profile's order set to its index.
  virtual void setProfiles(const QList<Profile>& profiles) = 0;
  virtual void putProfile(const Profile& profile) = 0;
};
