/*
 * Passes each status on to the sheet while that sheet is visible.
 */
#include "pages/proxy/node_sheet_status.h"

bool NodeSheetStatus::isShown() const { return sheet_ && sheet_->isVisible(); }

void NodeSheetStatus::setStatus(const CardStatus& status) {
  if (isShown()) sheet_->setStatus(status);
}
