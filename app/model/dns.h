/*
 * Holds the DNS settings with their defaults and maps them to JSON, using hyphenated keys where
 * the macro names one. Several resolver defaults come from defaultAddresses and so follow the
 * build settings.
 */
#pragma once

#include <QList>
#include <QString>

#include "model/default_addresses.h"
#include "model/dns_mode.h"
#include "model/fallback_filter.h"
#include "base/ordered_map.h"
#include "base/record.h"

// The DNS section of the core settings patch. The name-server policy keeps its entries in the
// order they were given.
struct Dns {
  bool enable = true;
  // Port 1053 on every IPv4 interface, not just loopback.
  QString listen = QStringLiteral("0.0.0.0:1053");
  bool preferH3 = false;
  bool useHosts = true;
  bool useSystemHosts = true;
  bool respectRules = false;
  bool ipv6 = true;
  // A plain IP address, reachable without first resolving a name.
  QList<QString> defaultNameserver = {QStringLiteral("223.5.5.5")};
  DnsMode enhancedMode = DnsMode::fakeIp;
  QString fakeIpRange = QStringLiteral("198.18.0.1/16");
  QList<QString> fakeIpFilter = {QStringLiteral("*.lan"),
                                 QStringLiteral("localhost.ptlogin2.qq.com")};
  OrderedMap<QString> nameserverPolicy = {
      {QStringLiteral("www.baidu.com"), QStringLiteral("114.114.114.114")},
      {QStringLiteral("+.internal.corp"), QStringLiteral("10.0.0.1")},
      {QStringLiteral("geosite:cn"), defaultAddresses::primaryDohResolver()}};
  QList<QString> nameserver = {defaultAddresses::primaryDohResolver(),
                               defaultAddresses::secondaryDohResolver()};
  QList<QString> fallback = {defaultAddresses::primaryDotResolver(),
                             defaultAddresses::secondaryDotResolver()};
  QList<QString> proxyServerNameserver = {defaultAddresses::primaryDohResolver()};
  FallbackFilter fallbackFilter;

  // A renamed member must keep its quoted key, or existing JSON would no longer match.
  QUORVANE_RECORD(Dns, enable, listen, (preferH3, "prefer-h3"), (useHosts, "use-hosts"),
                  (useSystemHosts, "use-system-hosts"), (respectRules, "respect-rules"), ipv6,
                  (defaultNameserver, "default-nameserver"), (enhancedMode, "enhanced-mode"),
                  (fakeIpRange, "fake-ip-range"), (fakeIpFilter, "fake-ip-filter"),
                  (nameserverPolicy, "nameserver-policy"), nameserver, fallback,
                  (proxyServerNameserver, "proxy-server-nameserver"),
                  (fallbackFilter, "fallback-filter"))
  QUORVANE_RECORD_JSON(Dns)
};
