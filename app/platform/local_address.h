#pragma once

#include <QList>
#include <QString>

// One network interface with its addresses, IPv4 or IPv6 text.
struct InterfaceAddresses {
  QString name;
  QList<QString> addresses;
};

// The address to show as the machine's local one: Wi-Fi and wired interfaces (names holding
// "wlan" or "wi-fi", or en0 and eth0) first, interfaces with an IPv4 address before the rest,
// and IPv4 before IPv6 within the chosen interface. Empty when no interface has an address.
QString chooseLocalIpAddress(const QList<InterfaceAddresses>& interfaces);

// The same over the machine's interfaces that are up, loopback left out.
QString getLocalIpAddress();
