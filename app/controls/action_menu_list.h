#pragma once

#include <QList>
#include <QWidget>

#include "controls/menu_action.h"

class SlideCrossFade;

// The entries of an action menu panel, and in place of them the sub-entries of an entry that has
// some, under a back button and the entry's label: the two slide and cross-fade over 250 ms. The
// sub-entries are a list of their own, so theirs open one more level the same way. A chosen
// plain entry closes the menu first, then runs.
class ActionMenuList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int switchMs = 250;

  explicit ActionMenuList(const QList<MenuAction>& actions, QWidget* parent = nullptr);

  // How many sub-lists are shown below this one.
  int level() const;
  // The deepest shown sub-list goes back to its entries; false when none is shown.
  bool back();

  QSize sizeHint() const override;

 private:
  QWidget* buildEntries(const QList<MenuAction>& actions);
  QWidget* buildSubView(const MenuAction& action);
  void choose(const MenuAction& action);
  ActionMenuList* subList() const;

  SlideCrossFade* fade_;
};
