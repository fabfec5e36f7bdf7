#pragma once

#include <QList>
#include <QString>

#include "base/record.h"

// The inputs of the system-proxy switch.
struct ProxyState {
  bool isStart = false;
  bool systemProxy = false;
  QList<QString> bassDomain;
  int port = 0;

  QUORVANE_RECORD(ProxyState, isStart, systemProxy, bassDomain, port)
};
