#pragma once

#include <QString>

#include "base/record.h"

// The arguments of changeProxy: select proxyName in the group groupName.
struct ChangeProxyParams {
  QString groupName;
  QString proxyName;

  QUORVANE_RECORD(ChangeProxyParams, (groupName, "group-name"), (proxyName, "proxy-name"))
  QUORVANE_RECORD_JSON(ChangeProxyParams)
};
