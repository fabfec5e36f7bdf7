#pragma once

#include <QPointer>

#include "pages/proxy/node_sheet.h"
#include "pages/proxy/node_subscription_card.h"

// Where one run of a node sheet's action reports: the opening of the sheet it was started from,
// or nowhere once that sheet closed, so that statuses of a run that outlives its sheet are
// dropped (never shown in a later opening) while the run goes on.
class NodeSheetStatus : public NodeSubscriptionCard {
 public:
  explicit NodeSheetStatus(NodeSheet* sheet) : sheet_(sheet) {}

  bool isShown() const override;
  void setStatus(const CardStatus& status) override;

 private:
  QPointer<NodeSheet> sheet_;
};
