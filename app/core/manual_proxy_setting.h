#pragma once

#include <QString>

#include "base/record.h"

// One manual proxy of a network service as networksetup reports it: whether it is on, and the
// host and port it holds (kept while it is off).
struct ManualProxySetting {
  bool enabled = false;
  QString server;
  int port = 0;

  QUORVANE_RECORD(ManualProxySetting, enabled, server, port)
  QUORVANE_RECORD_JSON(ManualProxySetting)
};
