#pragma once

#include <QtGlobal>

class QWidget;
class ShowTransition;

// The action menu popup's opening: it fades in and grows about its top-right corner, slightly
// past its size before settling, sliding down from 2 % of its height above.
class ActionMenuTransition {
 public:
  static ShowTransition* attach(QWidget* popup);

  struct Look {
    qreal opacity;
    qreal scale;
    qreal shift;
  };
  // The look at the eased value v (which overshoots 1).
  static Look at(qreal v);
};
