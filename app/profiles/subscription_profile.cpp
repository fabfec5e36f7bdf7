/*
 * Finds the subscription profile by its fixed id, or makes a default one.
 */
#include "profiles/subscription_profile.h"

#include <algorithm>

Profile placeholderSubscriptionProfile() {
  Profile profile;
  profile.id = subscriptionProfileId;
  profile.autoUpdateDuration = 24h;
  profile.autoUpdate = true;
  profile.overwriteType = OverwriteType::standard;
  return profile;
}

Profile subscriptionProfileIn(const QList<Profile>& profiles) {
  const auto it = std::find_if(profiles.cbegin(), profiles.cend(), [](const Profile& profile) {
    return profile.id == subscriptionProfileId;
  });
  // Either way the caller gets a copy, so edits reach the list only when it is put back.
  return it == profiles.cend() ? placeholderSubscriptionProfile() : *it;
}
