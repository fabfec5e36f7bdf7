#pragma once

#include <QStringList>

#include "base/record.h"
#include "core/manual_proxy_setting.h"

// A network service's own proxy settings from before the app pointed it at its port, and the
// port the app set there last, by which the app knows its own settings again.
struct KeptServiceProxy {
  int appPort = 0;
  ManualProxySetting web;
  ManualProxySetting secureWeb;
  ManualProxySetting socks;
  QStringList bypassDomains;

  QUORVANE_RECORD(KeptServiceProxy, appPort, web, secureWeb, socks, bypassDomains)
  QUORVANE_RECORD_JSON(KeptServiceProxy)
};
