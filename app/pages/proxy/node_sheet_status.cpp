#include "pages/proxy/node_sheet_status.h"

#include "pages/proxy/node_sheet.h"

bool NodeSheetStatus::isShown() const { return !sheet_.isNull(); }

void NodeSheetStatus::setStatus(const CardStatus& status) {
  if (sheet_) sheet_->setStatus(status);
}
