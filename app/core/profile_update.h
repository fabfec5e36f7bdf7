#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

#include "model/profile.h"

class ProviderContainer;

// The key of isUpdatingProvider for the profile: "profile_" followed by its id.
QString profileUpdateKey(qint64 profileId);

// Downloads the profile again from its own URL and stores it; the current profile is then
// re-applied through the debouncer. The update flag of the profile is cleared either way; a
// failure is passed on. Gives the stored profile.
QCoro::Task<Profile> updateProfile(ProviderContainer& container, Profile profile,
                                   std::function<QCoro::Task<Profile>(Profile)> download,
                                   std::function<void(bool force, bool silence)> applyDebounced);
