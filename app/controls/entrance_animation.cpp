/*
 * Hands a show transition a callback that turns its progress into opacity and scale for the
 * effect.
 */
#include "controls/entrance_animation.h"

#include <algorithm>

#include "controls/cubic_curve.h"
#include "controls/scale_fade_effect.h"
#include "controls/show_transition.h"

ShowTransition* EntranceAnimation::attach(QWidget* target) {
  return new ShowTransition(target, 300, curves::easeInOut(), [](ScaleFadeEffect& effect, qreal t) {
    effect.setOpacity(opacityAt(t));
    effect.setScale(scaleAt(t));
  });
}

// Progress 0.15 gives 0.5; from 0.3 on, the clamp holds the widget opaque.
qreal EntranceAnimation::opacityAt(qreal t) { return std::clamp(t / 0.3, 0.0, 1.0); }

qreal EntranceAnimation::scaleAt(qreal t) {
  return 0.7 + 0.3 * curves::decelerate().valueForProgress(t);
}
