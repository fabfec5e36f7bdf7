#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "base/record.h"

// The core's answer to getProxies: every proxy and group by name, and the names in its order.
struct ProxiesData {
  QMap<QString, Json> proxies;
  QList<QString> all;

  QUORVANE_RECORD(ProxiesData, (proxies, "proxies", qv::Required<>), (all, "all", qv::Required<>))
  QUORVANE_RECORD_JSON(ProxiesData)
};
