#pragma once

#include <QWidget>

#include "controls/plan_renewal_opener.h"
#include "pages/proxy/dashboard_subscription_summary.h"

struct PageContext;
class DashboardSubscriptionCardState;
class QLabel;
class QPushButton;
class QStackedLayout;
class UsageBar;

// The top of the connection tile: the plan's expiry, the traffic used with its bar, the reset
// day and the plan action (the plans page without a plan, else the plan's detail page, with the
// traffic reset first when the traffic is nearly used up); a loading row and an error row with
// "Retry" while it has no data.
class DashboardSubscriptionCard : public QWidget {
  Q_OBJECT

 public:
  explicit DashboardSubscriptionCard(PageContext& context, QWidget* parent = nullptr);

  DashboardSubscriptionCardState& state() const { return *state_; }
  const DashboardSubscriptionSummary& summary() const { return summary_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void showSummary();
  void runPlanAction();

  PageContext& context_;
  PlanRenewalOpener renewal_;
  DashboardSubscriptionCardState* state_;
  DashboardSubscriptionSummary summary_;
  bool initialised_ = false;
  QStackedLayout* pages_;
  QLabel* expiry_;
  QLabel* usage_;
  UsageBar* bar_;
  QLabel* percent_;
  QLabel* reset_;
  QPushButton* action_;
};
