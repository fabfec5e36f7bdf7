#pragma once

#include <QFrame>
#include <QList>

#include "controls/menu_action.h"

class ActionMenuList;

// The panel of an action menu: a rounded card in the surface-container colour holding the
// entries (ActionMenuList).
class ActionMenuPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ActionMenuPanel(const QList<MenuAction>& actions, QWidget* parent = nullptr);

  // How many sub-lists are shown, and the deepest one going back.
  int level() const;
  void back();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ActionMenuList* list_;
};
