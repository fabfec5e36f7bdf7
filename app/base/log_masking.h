#pragma once

#include <QString>

// Masks host names, IP addresses and URLs in a log text (every app and core line goes through it).
QString maskLogText(const QString& text);

// Replaces every http(s) URL (scheme in any case) by "****".
QString maskUrls(const QString& text);

// Whether a dotted address is in 10/8, 127/8, 172.16/12 or 192.168/16 (only the first two
// parts are examined).
bool isPrivateIpv4(const QString& text);
