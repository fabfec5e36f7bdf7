#pragma once

#include <QCoroTask>
#include <QStringList>
#include <optional>

class CoreClient;

// The rule lines under "rules" of the profile's configuration as the core reads it; empty
// without a profile, without such a list, with an item that is no text, or when the core fails.
QCoro::Task<QStringList> originalRules(CoreClient& core, std::optional<qint64> profileId);
