/*
 * Gives each route kind a motion, meaning two durations and an easing curve, and turns a progress
 * value into the backdrop, opacity, scale and shift to draw with. lookAt does not apply the
 * motion's curve itself, so its caller passes progress that is already eased.
 */
#include "controls/route_motion.h"

#include <algorithm>

#include "controls/cubic_curve.h"

namespace {

constexpr int dialogOpenMs = 150;
constexpr int dialogCloseMs = 75;
constexpr int quickDialogOpenMs = 100;
constexpr int pageMs = 300;
constexpr int sideSheetOpenMs = 300;
constexpr int sideSheetCloseMs = 250;
constexpr int bottomSheetOpenMs = 250;
constexpr int bottomSheetCloseMs = 200;
constexpr qreal dialogStartScale = 0.8;
// How far a page slides along the shared axis.
constexpr qreal pageSlide = 30;

// Progress within the stretch of t from begin to end, held at 0 before it and at 1 after it:
// interval(0.15, 0, 0.3) is 0.5. begin and end must differ, because their difference is the
// divisor.
qreal interval(qreal t, qreal begin, qreal end) {
  return std::clamp((t - begin) / (end - begin), 0.0, 1.0);
}

}  // namespace

RouteMotion RouteMotion::of(RouteKind kind) {
  switch (kind) {
    case RouteKind::dialog:
      return dialog(dialogOpenMs, QEasingCurve::Linear);
    case RouteKind::page:
      return {Kind::sharedAxis, pageMs, pageMs, curves::fastOutSlowIn()};
    case RouteKind::sideSheet:
      return {Kind::slideFromRight, sideSheetOpenMs, sideSheetCloseMs, cubicCurve(0, 0, 0, 1)};
    case RouteKind::bottomSheet:
      return {Kind::slideFromBottom, bottomSheetOpenMs, bottomSheetCloseMs, curves::decelerate()};
    // A popup gets the default motion, with kind none and zero durations, so moves() is false for
    // it.
    case RouteKind::popup:
      break;
  }
  return {};
}

RouteMotion RouteMotion::container() {
  return {Kind::container, pageMs, pageMs, curves::fastOutSlowIn()};
}

RouteMotion RouteMotion::dialog(int openMs, const QEasingCurve& curve) {
  return {Kind::fadeScale, openMs, dialogCloseMs, curve};
}

RouteMotion RouteMotion::quickDialog() { return dialog(quickDialogOpenMs, curves::decelerate()); }

RouteLook RouteMotion::lookAt(qreal t, QSizeF size, bool opening) const {
  RouteLook look;
  switch (kind) {
    case Kind::none:
      return look;
    case Kind::fadeScale:
      look.backdrop = t;
      // In: visible within the first 30 % while it grows; out: a plain fade.
      look.opacity = opening ? interval(t, 0, 0.3) : t;
      // The decelerating curve acts on the scale alone, so with a linear motion curve the backdrop
      // still changes evenly while the growth from 0.8 to 1 slows towards its end.
      look.scale = opening ? dialogStartScale +
                                 (1 - dialogStartScale) * curves::decelerate().valueForProgress(t)
                           : 1;
      return look;
    case Kind::sharedAxis:
      // The page is fully opaque before it stops moving: at t = 0.35 it is half opaque and 19.5
      // pixels right of its place, at 0.7 opaque and still 9 pixels away.
      look.opacity = interval(t, 0, 0.7);
      look.shift = {pageSlide * (1 - t), 0};
      return look;
    case Kind::slideFromRight:
      look.backdrop = t;
      look.shift = {size.width() * (1 - t), 0};
      return look;
    case Kind::slideFromBottom:
      look.backdrop = t;
      look.shift = {0, size.height() * (1 - t)};
      return look;
    case Kind::container:
      // Drawn by the container transform itself; the route only follows the progress.
      return look;
  }
  return look;
}
