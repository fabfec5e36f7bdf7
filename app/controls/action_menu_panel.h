#pragma once

#include <QFrame>
#include <QList>

#include "controls/menu_action.h"

class QStackedWidget;

// The panel of an action menu: the entries, and in place of them the sub-entries of a chosen
// entry under a back button and the entry's label. A chosen plain entry closes the menu first,
// then runs.
class ActionMenuPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ActionMenuPanel(const QList<MenuAction>& actions, QWidget* parent = nullptr);

  int level() const;
  void back();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildList(const QList<MenuAction>& actions);
  void open(const MenuAction& action);
  void fit();

  QStackedWidget* levels_;
};
