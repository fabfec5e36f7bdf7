#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// Where following a group's choice ended.
struct SelectedProxyState {
  QString proxyName;
  // False only when the name handed to the resolution was empty.
  bool group = false;
  // The test URL of the last group passed through, when it has one.
  std::optional<QString> testUrl;

  QUORVANE_RECORD(SelectedProxyState, proxyName, group, testUrl)
};
