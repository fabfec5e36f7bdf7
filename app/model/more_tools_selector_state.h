#pragma once

#include <QList>

#include "model/navigation_item.h"
#include "base/record.h"

// The items listed under "More" on the tools page.
struct MoreToolsSelectorState {
  QList<NavigationItem> navigationItems;

  QUORVANE_RECORD(MoreToolsSelectorState, navigationItems)
};
