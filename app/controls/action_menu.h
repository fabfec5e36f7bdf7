#pragma once

#include <QCoroTask>
#include <QList>
#include <QPoint>
#include <QVariant>
#include <optional>

#include "controls/menu_action.h"

class OverlayHost;
class QWidget;

// Opens an action menu at its trigger: the panel's top-right corner at the trigger's top-left
// corner (moved by the offset) plus (48, -8), kept inside the window and following the trigger
// when the window is resized. The task ends when the menu closes.
class ActionMenu {
 public:
  static QCoro::Task<std::optional<QVariant>> open(OverlayHost& overlays, QWidget* trigger,
                                                   const QList<MenuAction>& actions,
                                                   QPoint offset = {});
};
