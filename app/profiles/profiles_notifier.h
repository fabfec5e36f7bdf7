#pragma once

#include <QList>

#include "model/profile.h"
#include "model/state/notifier.h"

// Owns the list of profiles. Both operations replace the list at once and then start the
// database write without waiting; a failed write is logged and leaves the list as it is.
class ProfilesNotifier : public Notifier<QList<Profile>> {
 public:
  // Replaces the list; the table is rewritten with every profile's order set to its index.
  void setProfiles(const QList<Profile>& profiles);
  // Replaces the profile with the same id or appends it, its label made unique first.
  void putProfile(const Profile& profile);
};
