#pragma once

#include <QString>

#include "base/record.h"

// The arguments of initClash: the core's home (the support directory) and the macOS major
// version.
struct InitParams {
  QString homeDir;
  int version = 0;

  QUORVANE_RECORD(InitParams, (homeDir, "home-dir"), version)
  QUORVANE_RECORD_JSON(InitParams)
};
