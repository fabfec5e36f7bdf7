#pragma once

#include <QMap>
#include <QString>
#include <optional>

#include "base/record.h"

// One latency result: 0 while the test runs, -1 when it failed or timed out.
struct Delay {
  QString name;
  QString url;
  std::optional<int> value;

  QUORVANE_RECORD(Delay, (name, "name", qv::Required<>), (url, "url", qv::Required<>), value)
  QUORVANE_RECORD_JSON(Delay)
};

// Latency results by test URL, then by proxy name; an absent value is a result without a delay.
using DelayMap = QMap<QString, QMap<QString, std::optional<int>>>;
