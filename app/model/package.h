#pragma once

#include <QString>

#include "base/record.h"

// An installed application; nothing lists them on this platform.
struct Package {
  QString packageName;
  QString label;

  QUORVANE_RECORD(Package, packageName, label)
};
