/*
 * Bundles what the proxies tab draws; proxiesTabStateProvider fills it from the filtered groups,
 * the current profile, the style settings and the column count.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/group.h"
#include "model/proxy_card_type.h"
#include "base/record.h"

// The state of the proxies tab view.
struct ProxiesTabState {
  QList<Group> groups;
  std::optional<QString> currentGroupName;
  ProxyCardType proxyCardType = ProxyCardType::expand;
  int columns = 2;

  QUORVANE_RECORD(ProxiesTabState, groups, currentGroupName, proxyCardType, columns)
};
