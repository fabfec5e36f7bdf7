#pragma once

#include <QString>
#include <QStringList>

// The server host names of a profile's "proxies" section read line by line (block, inline-map,
// JSON-style and "server =" entries), each once in order, without IPv4 or IPv6 addresses.
QStringList extractProxyServerHosts(const QString& yaml);

// A YAML scalar's text: the inside of a leading quoted part, else the text cut before the first
// blank, comma or "#" that is not its first character.
QString cleanYamlScalar(const QString& text);
