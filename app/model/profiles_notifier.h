#pragma once

#include <QList>

#include "model/profile.h"
#include "model/state/notifier.h"

// Owns the list of profiles. Both operations replace the list at once and then start the
// write through the container's ProfilesWriter, without waiting for it.
class ProfilesNotifier : public Notifier<QList<Profile>> {
 public:
  void setProfiles(const QList<Profile>& profiles);
  // Replaces the profile with the same id or appends it, its label made unique first.
  void putProfile(const Profile& profile);
};
