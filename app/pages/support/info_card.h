#pragma once

#include <QColor>
#include <QString>

// What one painted card of a support list shows; empty texts are left out.
struct InfoCard {
  QString header;  // a tinted strip at the top
  QString headerTrailing;
  QColor headerTint;
  QColor headerText;
  QString title;     // bold
  bool dot = false;  // the new-reply mark after the title
  QString chip;      // a small label at the title's end
  QString action;    // a text button at the title's end
  QString body;      // at most `bodyLines` lines, cut with an ellipsis
  int bodyLines = 2;
  QString footnote;  // small, below the body
  QColor bubble;     // fills the body when valid
  QColor bubbleText;
  bool trailingSide = false;  // the bubble sits at the right edge
};
