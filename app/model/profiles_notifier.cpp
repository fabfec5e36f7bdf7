#include "model/profiles_notifier.h"

#include <algorithm>

#include "model/profile_label.h"
#include "model/proxy_providers.h"
#include "model/state/provider_container.h"

void ProfilesNotifier::setProfiles(const QList<Profile>& profiles) {
  setState(profiles);
  if (ProfilesWriter* writer = container().read(profilesWriterProvider))
    writer->setProfiles(profiles);
}

void ProfilesNotifier::putProfile(const Profile& profile) {
  QList<Profile> profiles = state();
  Profile stored = profile;
  stored.label = uniqueProfileLabel(profiles, profile.label, profile.id);
  const auto it = std::find_if(profiles.begin(), profiles.end(),
                               [&](const Profile& other) { return other.id == profile.id; });
  if (it == profiles.end())
    profiles.append(stored);
  else
    *it = stored;
  setState(profiles);
  if (ProfilesWriter* writer = container().read(profilesWriterProvider)) writer->putProfile(stored);
}
