#pragma once

#include <QString>

#include "base/record.h"

// Where one latency result is stored: its test URL and proxy name.
struct DelayKey {
  QString url;
  QString name;

  QUORVANE_RECORD(DelayKey, url, name)
};
