#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QSizeF>

#include "controls/route_kind.h"

// What a route looks like at a point of its opening or closing: the barrier's (and blurred
// picture's) strength, and the opacity, scale (about the centre) and shift in pixels of what it
// shows.
struct RouteLook {
  qreal backdrop = 1;
  qreal opacity = 1;
  qreal scale = 1;
  QPointF shift;
};

// How a route comes in and goes out. Dialogs fade and grow in (150 ms) and fade out (75 ms);
// pages slide in from the right as they fade in (shared axis, 300 ms); side sheets slide in from
// the right edge and bottom sheets rise from the bottom; a page opened from a row grows out of
// the row (the container transform, 300 ms). Popups bring their own opening.
struct RouteMotion {
  enum class Kind { none, fadeScale, sharedAxis, slideFromRight, slideFromBottom, container };

  Kind kind = Kind::none;
  int openMs = 0;
  int closeMs = 0;
  // Applied to the route's linear progress, both ways.
  QEasingCurve curve;

  static RouteMotion of(RouteKind kind);
  static RouteMotion container();
  // A dialog opening over its own time and curve, closing as every dialog does.
  static RouteMotion dialog(int openMs, const QEasingCurve& curve);
  // A dialog with a quick entrance of its own: 100 ms, decelerating.
  static RouteMotion quickDialog();

  bool moves() const { return kind != Kind::none; }
  int durationMs(bool opening) const { return opening ? openMs : closeMs; }
  // The look at eased progress t (0 gone, 1 in place) of what the route shows at the size.
  RouteLook lookAt(qreal t, QSizeF size, bool opening) const;
};
