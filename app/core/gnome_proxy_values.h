#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// The keys of GNOME's proxy settings that the app switches, each as gsettings prints its value.
// In a kept record an absent value stands for the schema's default, which a reset puts back, so
// that the user's settings end up holding no value the user never set.
struct GnomeProxyValues {
  std::optional<QString> mode;
  std::optional<QString> ignoreHosts;
  std::optional<QString> httpHost;
  std::optional<QString> httpPort;
  std::optional<QString> httpsHost;
  std::optional<QString> httpsPort;
  std::optional<QString> socksHost;
  std::optional<QString> socksPort;

  QUORVANE_RECORD(GnomeProxyValues, mode, ignoreHosts, httpHost, httpPort, httpsHost, httpsPort,
                  socksHost, socksPort)
  QUORVANE_RECORD_JSON(GnomeProxyValues)
};
