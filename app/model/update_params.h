#pragma once

#include "model/external_controller_status.h"
#include "model/find_process_mode.h"
#include "model/mode.h"
#include "model/route_mode.h"
#include "model/tun.h"
#include "base/log_level.h"
#include "base/record.h"

// The parameters pushed to a running core with updateConfig.
struct UpdateParams {
  Tun tun;
  int mixedPort = 0;
  bool allowLan = false;
  FindProcessMode findProcessMode = FindProcessMode::always;
  Mode mode = Mode::rule;
  LogLevel logLevel = LogLevel::error;
  bool ipv6 = false;
  bool tcpConcurrent = false;
  ExternalControllerStatus externalController = ExternalControllerStatus::close;
  bool unifiedDelay = false;

  QUORVANE_RECORD(UpdateParams, tun, (mixedPort, "mixed-port"), (allowLan, "allow-lan"),
                  (findProcessMode, "find-process-mode"), mode, (logLevel, "log-level"), ipv6,
                  (tcpConcurrent, "tcp-concurrent"), (externalController, "external-controller"),
                  (unifiedDelay, "unified-delay"))
  QUORVANE_RECORD_JSON(UpdateParams)
};

// The TUN settings the core gets: routes always set up by the core, no fixed route addresses.
// The route mode does not change the result.
Tun getRealTun(const Tun& tun, RouteMode routeMode);
