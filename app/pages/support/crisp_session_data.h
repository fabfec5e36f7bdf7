#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "base/json.h"
#include "panel/subscribe_info.h"

// The session attributes the Crisp chat shows the agent: the app, and the subscription when
// there is one. Values are texts, in a fixed order.
Json crispSessionData(const std::optional<SubscribeInfo>& subscription, const QString& appVersion);

// "Infinite" without an expiry, else the local date of the expiry.
QString crispExpiryText(const std::optional<qint64>& expiredAt);
