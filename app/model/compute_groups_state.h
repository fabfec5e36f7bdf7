#pragma once

#include <QMap>
#include <QString>

#include "model/delay.h"
#include "model/proxies_data.h"
#include "model/proxies_sort_type.h"
#include "base/record.h"

// The inputs of one group computation, handed whole to the background worker.
struct ComputeGroupsState {
  ProxiesData proxiesData;
  ProxiesSortType sortType = ProxiesSortType::none;
  DelayMap delayMap;
  QMap<QString, QString> selectedMap;
  QString defaultTestUrl;

  QUORVANE_RECORD(ComputeGroupsState, proxiesData, sortType, delayMap, selectedMap, defaultTestUrl)
};
