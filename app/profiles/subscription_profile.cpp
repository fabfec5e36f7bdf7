#include "profiles/subscription_profile.h"

Profile placeholderSubscriptionProfile() {
  Profile profile;
  profile.id = subscriptionProfileId;
  profile.autoUpdateDuration = std::chrono::hours(24);
  profile.autoUpdate = true;
  profile.overwriteType = OverwriteType::standard;
  return profile;
}

Profile subscriptionProfileIn(const QList<Profile>& profiles) {
  const Profile* stored = findProfileById(profiles, subscriptionProfileId);
  return stored ? *stored : placeholderSubscriptionProfile();
}
