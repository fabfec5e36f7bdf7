#pragma once

#include <QString>

// The User-Agent of profile downloads and the core's "global-ua" default, for the app version.
QString subscriptionUserAgent(const QString& appVersion);
