#pragma once

#include <QtGlobal>

class QWidget;
class ShowTransition;

// Lets a widget grow in (0.7 to 1) and fade in (over the first 30 %) for 300 ms once, when it is
// first shown.
class EntranceAnimation {
 public:
  static ShowTransition* attach(QWidget* target);

  // The look at progress t of the scale-and-fade transition.
  static qreal opacityAt(qreal t);
  static qreal scaleAt(qreal t);
};
