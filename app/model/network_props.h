/*
 * Holds the settings for the system proxy, its bypass list, routing and system DNS, each with the
 * default a new object starts from.
 */
#pragma once

#include <QList>
#include <QString>

#include "model/route_mode.h"
#include "base/record.h"

// System proxy and routing.
struct NetworkProps {
  bool systemProxy = true;
  bool enableProxyGuard = true;
  int proxyGuardDuration = 30;  // seconds
  // Patterns with a * at one end stand beside two hosts written in full, localhost among them; the
  // numeric ones are for loopback and private IPv4 addresses.
  QList<QString> bypassDomain = {
      QStringLiteral("*zhihu.com"),     QStringLiteral("*zhimg.com"),
      QStringLiteral("*jd.com"),        QStringLiteral("100ime-iat-api.xfyun.cn"),
      QStringLiteral("*360buyimg.com"), QStringLiteral("localhost"),
      QStringLiteral("*.local"),        QStringLiteral("127.*"),
      QStringLiteral("10.*"),           QStringLiteral("172.16.*"),
      QStringLiteral("172.17.*"),       QStringLiteral("172.18.*"),
      QStringLiteral("172.19.*"),       QStringLiteral("172.2*"),
      QStringLiteral("172.30.*"),       QStringLiteral("172.31.*"),
      QStringLiteral("192.168.*")};
  RouteMode routeMode = RouteMode::config;
  bool autoSetSystemDns = true;
  bool appendSystemDns = false;

  // All seven fields, in their declared order.
  QUORVANE_RECORD(NetworkProps, systemProxy, enableProxyGuard, proxyGuardDuration, bypassDomain,
                  routeMode, autoSetSystemDns, appendSystemDns)
  QUORVANE_RECORD_JSON(NetworkProps)
};
