#pragma once

#include <QList>
#include <optional>

#include "model/profile.h"

// The fixed id of the profile made from the account's subscription URL.
constexpr qint64 subscriptionProfileId = 999999;

// Stands for the subscription profile while none is stored: id 999999, empty label and url,
// daily automatic update, standard overwrite.
Profile placeholderSubscriptionProfile();

// The stored subscription profile, or the placeholder.
Profile subscriptionProfileIn(const QList<Profile>& profiles);
