/*
 * Picks one address to show for this machine. getLocalIpAddress() gathers the usable interfaces,
 * and chooseLocalIpAddress() ranks them by name and address family, working on plain texts so that
 * it does not depend on the real interfaces.
 */
#include "platform/local_address.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>

namespace {

bool isPreferredName(const QString& name) {
  const QString lower = name.toLower();
  return lower.contains(QLatin1String("wlan")) || lower.contains(QLatin1String("wi-fi")) ||
         lower == QLatin1String("en0") || lower == QLatin1String("eth0");
}

bool isIpv4(const QString& address) {
  return QHostAddress(address).protocol() == QAbstractSocket::IPv4Protocol;
}

bool hasIpv4(const InterfaceAddresses& interface) {
  return std::any_of(interface.addresses.cbegin(), interface.addresses.cend(), isIpv4);
}

}  // namespace

QString chooseLocalIpAddress(const QList<InterfaceAddresses>& interfaces) {
  QList<InterfaceAddresses> ordered = interfaces;
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    // The name outweighs the address family: wlan0 with only fe80::1 sorts ahead of docker0 with
    // 172.17.0.1. Equal interfaces keep the order they came in.
    if (isPreferredName(a.name) != isPreferredName(b.name)) return isPreferredName(a.name);
    return hasIpv4(a) && !hasIpv4(b);
  });
  for (const InterfaceAddresses& interface : ordered) {
    // A preferred interface without addresses can still sort ahead of one that has some, so it is
    // passed over here.
    if (interface.addresses.isEmpty()) continue;
    QList<QString> addresses = interface.addresses;
    std::stable_partition(addresses.begin(), addresses.end(), isIpv4);
    return addresses.front();
  }
  return {};
}

QString getLocalIpAddress() {
  QList<InterfaceAddresses> interfaces;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    if (!interface.flags().testFlag(QNetworkInterface::IsUp) ||
        interface.flags().testFlag(QNetworkInterface::IsLoopBack))
      continue;
    InterfaceAddresses entry{interface.humanReadableName(), {}};
    for (const QNetworkAddressEntry& address : interface.addressEntries())
      entry.addresses.append(address.ip().toString());
    interfaces.append(entry);
  }
  return chooseLocalIpAddress(interfaces);
}
