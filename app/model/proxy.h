#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// One member of a group as the core reports it; a member that is itself a group is one too.
struct Proxy {
  QString name;
  // The core's type text: "Selector", "URLTest", ... for a group, the proxy kind otherwise.
  QString type;
  // For a member that is itself a group: the member that group uses.
  std::optional<QString> now;

  QUORVANE_RECORD(Proxy, (name, "name", qv::Required<>), (type, "type", qv::Required<>), now)
  QUORVANE_RECORD_JSON(Proxy)
};
