#pragma once

#include <QString>

// Masks host names, IP addresses and URLs in a log text (every app and core line goes through it).
QString maskLogText(const QString& text);

// Replaces every http(s) URL (scheme in any case) by "****".
QString maskUrls(const QString& text);
