#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/navigation_item_mode.h"
#include "model/page_label.h"
#include "base/record.h"

// One page the shell can show. The shell makes the page for the label; pages live in the
// targets above the model.
struct NavigationItem {
  // A code point of the Material Icons font.
  quint32 icon = 0;
  PageLabel label = PageLabel::dashboard;
  // The message key of the item's description.
  std::optional<QString> description;
  bool keep = true;
  std::optional<QString> path;
  // Where the item is offered; empty means nowhere.
  QList<NavigationItemMode> modes;

  QUORVANE_RECORD(NavigationItem, icon, label, description, keep, path, modes)
};
