#pragma once

#include <QString>

// The masked forms of a hosts entry, shown while the campus network mode holds the hosts.
QString maskHostKey(const QString& key);
QString maskHostValue(const QString& value);
