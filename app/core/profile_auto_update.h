#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <functional>

#include "model/profile.h"

// Whether the automatic update refreshes the profile now: auto-update on, a URL, and never
// updated or its interval passed.
bool isProfileUpdateDue(const Profile& profile, const QDateTime& now);

// Updates every due profile in list order, one after another. A failing update is logged at
// warning level and the others still run.
QCoro::Task<> autoUpdateProfiles(QList<Profile> profiles,
                                 std::function<QCoro::Task<>(Profile)> updateProfile);
