/*
 * Holds the TUN settings with their defaults and maps them to JSON for the core.
 */
#pragma once

#include <QList>
#include <QString>

#include "model/tun_stack.h"
#include "base/record.h"

// The virtual network interface section of the core settings patch.
struct Tun {
  bool enable = false;
  QString device = QStringLiteral("Corvala");
  bool autoRoute = false;
  TunStack stack = TunStack::mixed;
  QList<QString> dnsHijack = {QStringLiteral("any:53")};
  QList<QString> routeAddress;

  // Members whose JSON key is hyphenated need the key spelled out, as C++ names cannot contain a
  // hyphen.
  QUORVANE_RECORD(Tun, enable, device, (autoRoute, "auto-route"), stack, (dnsHijack, "dns-hijack"),
                  (routeAddress, "route-address"))
  QUORVANE_RECORD_JSON(Tun)
};
