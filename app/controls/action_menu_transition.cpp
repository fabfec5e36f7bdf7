/*
 * Turns one eased progress value into an opacity, a scale and a vertical shift, and applies them
 * to the popup's effect as its show transition runs.
 */
#include "controls/action_menu_transition.h"

#include <algorithm>

#include "controls/cubic_curve.h"
#include "controls/scale_fade_effect.h"
#include "controls/show_transition.h"

namespace {

constexpr int openMs = 200;

}  // namespace

ActionMenuTransition::Look ActionMenuTransition::at(qreal v) {
  // Only the opacity is clamped, since the curve runs past 1: v = 1.05 gives opacity 1, scale 1.05
  // and shift +0.001.
  return {std::clamp(v, 0.0, 1.0), v, -0.02 * (1 - v)};
}

ShowTransition* ActionMenuTransition::attach(QWidget* popup) {
  return new ShowTransition(popup, openMs, curves::easeOutBack(),
                            [](ScaleFadeEffect& effect, qreal v) {
                              const Look look = at(v);
                              effect.setAnchor({1, 0});
                              effect.setOpacity(look.opacity);
                              effect.setScale(look.scale);
                              effect.setShift({0, look.shift});
                            });
}
