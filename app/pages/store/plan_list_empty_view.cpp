/*
 * Builds the shared empty view for plan lists, passing its texts as message members rather than
 * strings already looked up.
 */
#include "pages/store/plan_list_empty_view.h"

#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "l10n/message_catalogue.h"

QWidget* makePlanListEmptyView(QWidget* parent) {
  auto* view = new EmptyStateView(&AppMessages::noPlanUse,
                                  new EmptyIllustration(EmptyIllustration::Kind::data), parent);
  view->setHint(&AppMessages::switchCategory);
  return view;
}
