#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// The argument of a delay lookup: the proxy or group, and the test URL asked for.
struct DelayLookup {
  QString proxyName;
  std::optional<QString> testUrl;

  QUORVANE_RECORD(DelayLookup, proxyName, testUrl)
};
