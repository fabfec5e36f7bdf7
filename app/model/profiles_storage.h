#pragma once

#include <QList>

#include "model/profile.h"
#include "model/state/providers.h"

// Where the profiles list is mirrored: the app database, given by the start-up. Both writes are
// started and not waited for; the storage reports its own failures.
class ProfilesStorage {
 public:
  virtual ~ProfilesStorage() = default;
  // Inserts the profile or replaces the stored one with its id, with the profile's own order.
  virtual void storeProfile(const Profile& profile) = 0;
  // Replaces every stored profile; each one's order becomes its index.
  virtual void storeProfiles(const QList<Profile>& profiles) = 0;
  // Deletes the stored profile with the id and its links.
  virtual void deleteProfile(qint64 id) = 0;
};

// The storage ProfilesNotifier writes to; none until the start-up gives one.
extern const StateProvider<ProfilesStorage*> profilesStorageProvider;
