#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

// One entry of an action menu: without onPressed and sub-entries it is disabled; with
// sub-entries it opens them in place. A destructive entry (a deletion) is drawn in the error
// colour.
struct MenuAction {
  QString label;
  std::function<void()> onPressed;
  QIcon icon;
  QList<MenuAction> subActions;
  bool destructive = false;
};
