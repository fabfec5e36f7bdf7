/*
 * Holds the profile list in memory and mirrors each edit to the app data source. An edit publishes
 * the new list through setState first and then hands the change to the source; without a source it
 * stays in memory only. Lists from profilesStreamProvider arrive through the follow set up in
 * build and replace the state whole.
 */
#include "model/profiles_notifier.h"

#include <algorithm>

#include "model/app_data_source.h"
#include "model/profile_label.h"
#include "model/setup_providers.h"
#include "state/provider_container.h"

QList<Profile> ProfilesNotifier::build() {
  follow(profilesStreamProvider, [this](const AsyncValue<QList<Profile>>& next) {
    if (next.hasData()) setState(*next.value);
  });
  return container().read(profilesStreamProvider).valueOr({});
}

void ProfilesNotifier::setProfiles(const QList<Profile>& profiles) {
  setState(profiles);
  if (AppDataSource* source = container().read(appDataSourceProvider))
    source->storeProfiles(profiles);
}

void ProfilesNotifier::putProfile(const Profile& profile) {
  QList<Profile> profiles = state();
  Profile stored = profile;
  // The label is settled against the list before the profile goes in, and the same copy then
  // serves both the state and the source.
  stored.label = uniqueProfileLabel(profiles, profile.label, profile.id);
  const auto it = std::find_if(profiles.begin(), profiles.end(),
                               [&](const Profile& other) { return other.id == profile.id; });
  if (it == profiles.end())
    profiles.append(stored);
  else
    *it = stored;
  setState(profiles);
  if (AppDataSource* source = container().read(appDataSourceProvider)) source->storeProfile(stored);
}

void ProfilesNotifier::deleteProfile(qint64 id) {
  QList<Profile> profiles = state();
  profiles.removeIf([id](const Profile& profile) { return profile.id == id; });
  setState(profiles);
  if (AppDataSource* source = container().read(appDataSourceProvider)) source->deleteProfile(id);
}
