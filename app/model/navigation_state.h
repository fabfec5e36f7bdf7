/*
 * Bundles the current page, the items on show and the layout for the shell.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/navigation_item.h"
#include "model/page_label.h"
#include "model/view_mode.h"
#include "base/record.h"

// What the shell renders.
struct NavigationState {
  PageLabel pageLabel = PageLabel::dashboard;
  QList<NavigationItem> navigationItems;
  ViewMode viewMode = ViewMode::mobile;
  std::optional<QString> locale;
  // Position of pageLabel in navigationItems, 0 also when it is not there.
  int currentIndex = 0;

  QUORVANE_RECORD(NavigationState, pageLabel, navigationItems, viewMode, locale, currentIndex)
};
