#pragma once

#include <QList>
#include <optional>

#include "model/delay.h"
#include "model/delay_key.h"

// The entries that differ between two delay maps (added, removed or changed), or nothing when
// there are more than `limit`. Entries under a test URL whose map the two share are not looked
// at, so one new result in a large map costs a walk of its URL's entries at most.
std::optional<QList<DelayKey>> changedDelays(const DelayMap& before, const DelayMap& after,
                                             qsizetype limit);
