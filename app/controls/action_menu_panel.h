#pragma once

#include <QFrame>
#include <QList>

#include "controls/menu_action.h"

class ActionMenuList;

// The panel of an action menu: a rounded card in the surface-container colour holding the
// entries (ActionMenuList), raised by a shadow drawn in a margin around it.
class ActionMenuPanel : public QFrame {
  Q_OBJECT

 public:
  // Room around the card for its shadow.
  static constexpr int shadowMargin = 12;

  explicit ActionMenuPanel(const QList<MenuAction>& actions, QWidget* parent = nullptr);

  // The card within the panel's geometry, in its parent's coordinates.
  QRect cardGeometry() const;

  // How many sub-lists are shown, and the deepest one going back.
  int level() const;
  void back();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A press on the shadow is outside the menu: it goes on to what lies below.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ActionMenuList* list_;
};
