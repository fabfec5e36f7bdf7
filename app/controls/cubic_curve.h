#pragma once

#include <QEasingCurve>

// A cubic Bézier easing from (0, 0) to (1, 1) through the two control points.
QEasingCurve cubicCurve(qreal x1, qreal y1, qreal x2, qreal y2);

namespace curves {
inline QEasingCurve easeIn() { return cubicCurve(0.42, 0, 1, 1); }
inline QEasingCurve easeOut() { return cubicCurve(0, 0, 0.58, 1); }
inline QEasingCurve easeInOut() { return cubicCurve(0.42, 0, 0.58, 1); }
inline QEasingCurve fastOutSlowIn() { return cubicCurve(0.4, 0, 0.2, 1); }
inline QEasingCurve decelerate() { return cubicCurve(0, 0, 0.2, 1); }
inline QEasingCurve easeOutCubic() { return cubicCurve(0.215, 0.61, 0.355, 1.0); }
inline QEasingCurve ease() { return cubicCurve(0.25, 0.1, 0.25, 1); }
// These two overshoot: past 1 at the end, below 0 at the start.
inline QEasingCurve easeOutBack() { return cubicCurve(0.175, 0.885, 0.32, 1.275); }
inline QEasingCurve easeInBack() { return cubicCurve(0.6, -0.28, 0.735, 0.045); }
}  // namespace curves
