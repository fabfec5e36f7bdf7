#pragma once

#include <QCoroTask>
#include <functional>

#include "core/apply_request.h"
#include "model/profile.h"

// The app controller's profile operations that the subscription sync and the card's update use.
struct ProfileActions {
  std::function<QCoro::Task<>(ApplyRequest)> applyProfile;
  // Puts the profile; makes it current when no profile is.
  std::function<void(const Profile&)> saveProfileAndSelectIfNone;
  // Puts the profile; re-applies when it is the current one.
  std::function<void(const Profile&)> saveProfileAndReapply;
  std::function<QCoro::Task<>(qint64 id)> deleteProfile;
};
