#pragma once

#include <QList>

#include "model/profile.h"
#include "state/notifier.h"

// Owns the list of profiles, kept in step with the profiles table: it starts as the table's
// current list, or empty while there is none yet, and takes every list the table delivers
// (loading again or a failed read leave it as it is). The operations replace the list at once
// and then start the write to the app data source without waiting; a failed write leaves the
// list as it is.
class ProfilesNotifier : public Notifier<QList<Profile>> {
 public:
  // Replaces the list; the table is rewritten with every profile's order set to its index.
  void setProfiles(const QList<Profile>& profiles);
  // Replaces the profile with the same id or appends it, its label made unique first.
  void putProfile(const Profile& profile);
  // Drops the profile with the id from the list and the storage.
  void deleteProfile(qint64 id);

 protected:
  QList<Profile> build() override;
};
