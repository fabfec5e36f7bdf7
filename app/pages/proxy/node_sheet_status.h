#pragma once

#include <QPointer>

#include "pages/proxy/node_sheet.h"
#include "pages/proxy/node_subscription_card.h"

// Where the node sheet's actions report: the sheet open now, or nowhere once it closed, so that
// statuses of a run that outlives its sheet are dropped while the run goes on.
class NodeSheetStatus : public NodeSubscriptionCard {
 public:
  void attach(NodeSheet* sheet) { sheet_ = sheet; }

  bool isShown() const override;
  void setStatus(const CardStatus& status) override;

 private:
  QPointer<NodeSheet> sheet_;
};
