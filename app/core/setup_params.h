#pragma once

#include <QMap>
#include <QString>

#include "base/record.h"

// The arguments of setupConfig: the current profile's selections (group name to proxy name)
// and the test URL.
struct SetupParams {
  QMap<QString, QString> selectedMap;
  QString testUrl;

  QUORVANE_RECORD(SetupParams, (selectedMap, "selected-map"), (testUrl, "test-url"))
  QUORVANE_RECORD_JSON(SetupParams)
};
