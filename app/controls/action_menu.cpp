/*
 * Shows an action menu as a popup over the trigger's window and hands back the popup's task. The
 * placer computes the position from the trigger each time it is called.
 */
#include "controls/action_menu.h"

#include <QPointer>
#include <QWidget>

#include "controls/action_menu_panel.h"
#include "controls/action_menu_transition.h"
#include "controls/overlay_host.h"
#include "controls/overlay_placement.h"

namespace {

constexpr QPoint panelShift(48, -8);

}  // namespace

QCoro::Task<std::optional<QVariant>> ActionMenu::open(OverlayHost& overlays, QWidget* trigger,
                                                      const QList<MenuAction>& actions,
                                                      QPoint offset) {
  auto* panel = new ActionMenuPanel(actions);
  ActionMenuTransition::attach(panel);
  QWidget* window = overlays.window();
  // The trigger may be destroyed while the menu is open; the placer then keeps using the last
  // anchor it worked out.
  const QPointer<QWidget> anchor(trigger);
  QPoint lastAnchor = trigger->mapTo(window, QPoint()) + offset;
  OverlayRoute::Placer placer = [anchor, window, offset, lastAnchor](
                                    QSize area, const QWidget& content) mutable {
    if (anchor) lastAnchor = anchor->mapTo(window, QPoint()) + offset;
    // The card is placed and kept in the window; its shadow may reach past the edge.
    const QMargins shadow(ActionMenuPanel::shadowMargin, ActionMenuPanel::shadowMargin,
                          ActionMenuPanel::shadowMargin, ActionMenuPanel::shadowMargin);
    // The size hint includes the shadow on both sides, so a width w is placed as w - 2 *
    // shadowMargin and the margin is added back afterwards.
    return OverlayPlacement::popup(area, content.sizeHint().shrunkBy(shadow),
                                   lastAnchor + panelShift)
        .marginsAdded(shadow);
  };
  return overlays.showPopup(panel, trigger, std::move(placer));
}
