#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <memory>
#include <vector>

#include "core/latency_tester.h"
#include "pages/proxy/node_selection_summary.h"
#include "pages/proxy/node_sheet_status.h"
#include "state/subscription.h"

struct PageContext;
class NodeSubscriptionRefresh;

// The connection tile's node choice: the followed group's selected node with its delay. A press
// opens the node sheet, or, without groups, a usable subscription or a valid plan, points to the
// plans page.
class NodeSelectionCard : public QAbstractButton {
  Q_OBJECT

 public:
  explicit NodeSelectionCard(PageContext& context, QWidget* parent = nullptr);
  ~NodeSelectionCard() override;

  const NodeSelectionSummary& summary() const { return summary_; }
  NodeSheet* openSheet() const { return sheet_; }
  QSize sizeHint() const override { return {300, 56}; }

  QCoro::Task<> runNodeLatencyTest();
  QCoro::Task<> runNodeSubscriptionRenewal();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void openNodeSheet();
  void showPlanRequiredNotice();
  void scrollToSelectedProxy();

  PageContext& context_;
  // Shared with the run of a test, which can outlive the card (a sign-out while it waits).
  std::shared_ptr<const LatencyTester> latency_;
  std::unique_ptr<NodeSubscriptionRefresh> refresh_;
  NodeSelectionSummary summary_;
  std::optional<int> delay_;
  QPointer<NodeSheet> sheet_;
  bool scrolledToSelection_ = false;
  std::vector<Subscription> subscriptions_;
  Subscription delayWatch_;
};
