/*
 * Wraps a list of navigation items, full or filtered, as a record.
 */
#pragma once

#include <QList>

#include "model/navigation_item.h"
#include "base/record.h"

struct NavigationItemsState {
  QList<NavigationItem> value;

  QUORVANE_RECORD(NavigationItemsState, value)
};
