/*
 * Builds the User-Agent: version 1.2.3 gives "Ravelin/v1.2.3 clash-verge Platform/macos".
 */
#include "core/subscription_user_agent.h"

QString subscriptionUserAgent(const QString& appVersion) {
  return QStringLiteral("Ravelin/v") + appVersion + QStringLiteral(" clash-verge Platform/macos");
}
