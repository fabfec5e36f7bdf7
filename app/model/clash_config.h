#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/dns.h"
#include "model/external_controller_status.h"
#include "model/find_process_mode.h"
#include "model/geo_x_url.h"
#include "model/geodata_loader.h"
#include "model/mode.h"
#include "model/proxy_group.h"
#include "model/tun.h"
#include "base/log_level.h"
#include "base/ordered_map.h"
#include "base/record.h"

// The app's own part of the core configuration. Reading is lenient in a few places only: an
// unknown find-process-mode reads as always, and a tun, dns or geox-url object that fails to read
// takes its whole default; any other bad value fails the read.
struct ClashConfig {
  int mixedPort = 7892;
  int socksPort = 0;
  int port = 0;
  int redirPort = 0;
  int tproxyPort = 0;
  Mode mode = Mode::rule;
  bool allowLan = false;
  LogLevel logLevel = LogLevel::error;
  bool ipv6 = true;
  FindProcessMode findProcessMode = FindProcessMode::always;
  int keepAliveInterval = 30;
  bool unifiedDelay = true;
  bool tcpConcurrent = true;
  Tun tun;
  Dns dns;
  GeoXUrl geoXUrl;
  GeodataLoader geodataLoader = GeodataLoader::memconservative;
  QList<ProxyGroup> proxyGroups;
  QList<QString> rule;
  std::optional<QString> globalUa;
  ExternalControllerStatus externalController = ExternalControllerStatus::close;
  OrderedMap<QString> hosts;

  QUORVANE_RECORD(ClashConfig, (mixedPort, "mixed-port"), (socksPort, "socks-port"), port,
                  (redirPort, "redir-port"), (tproxyPort, "tproxy-port"), mode,
                  (allowLan, "allow-lan"), (logLevel, "log-level"), ipv6,
                  (findProcessMode, "find-process-mode", qv::Guarded<>),
                  (keepAliveInterval, "keep-alive-interval"), (unifiedDelay, "unified-delay"),
                  (tcpConcurrent, "tcp-concurrent"), (tun, "tun", qv::Guarded<>),
                  (dns, "dns", qv::Guarded<>), (geoXUrl, "geox-url", qv::Guarded<>),
                  (geodataLoader, "geodata-loader"), (proxyGroups, "proxy-groups"), rule,
                  (globalUa, "global-ua"), (externalController, "external-controller"), hosts)
  QUORVANE_RECORD_JSON(ClashConfig)
};
