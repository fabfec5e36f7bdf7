#pragma once

#include "base/record.h"
#include "core/gnome_proxy_values.h"

// The user's own GNOME proxy settings from before the app pointed them at its port, and the port
// the app set there last, by which the app knows its own settings again.
struct KeptGnomeProxy {
  int appPort = 0;
  GnomeProxyValues values;

  QUORVANE_RECORD(KeptGnomeProxy, appPort, values)
  QUORVANE_RECORD_JSON(KeptGnomeProxy)
};
