/*
 * Finds a profile by scanning the list; the result points into that list.
 */
#include "model/profile.h"

const Profile* findProfileById(const QList<Profile>& profiles, std::optional<qint64> id) {
  if (!id) return nullptr;
  for (const Profile& profile : profiles)
    if (profile.id == *id) return &profile;
  return nullptr;
}
