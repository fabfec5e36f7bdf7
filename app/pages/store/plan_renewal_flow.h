#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>
#include <optional>

#include "pages/store/commerce_records.h"

class PanelApiClient;

// What the subscription card knows when its action is pressed.
struct RenewalInputs {
  std::optional<qint64> planId;
  // Whole days to the expiry; 0 without one.
  qint64 days = 0;
  bool hasExpiry = false;
  bool renewalDue = false;
  bool resetWanted = false;
};

// What the renewal asks of the account page.
class RenewalView {
 public:
  virtual ~RenewalView() = default;
  virtual void showPlans() = 0;
  virtual void showLoading() = 0;
  virtual void closeLoading() = 0;
  virtual void openPlanDetail(const Plan& plan) = 0;
  virtual void showMessage(const QString& text) = 0;
  virtual void signOut() = 0;
};

// The subscription card's action: the plans page, or the subscribed plan fetched (within a
// time limit, behind a loading dialog) and opened in the plan detail. Deleting it drops a
// fetch still on its way.
class PlanRenewalFlow : public QObject {
  Q_OBJECT

 public:
  PlanRenewalFlow(PanelApiClient& panel, RenewalView& view,
                  std::chrono::milliseconds limit = std::chrono::seconds(30),
                  QObject* parent = nullptr);

  QCoro::Task<> renewSubscribedPlan(RenewalInputs inputs);
  QCoro::Task<> fetchPlanForRenewal(qint64 planId);

 private:
  PanelApiClient& panel_;
  RenewalView& view_;
  const std::chrono::milliseconds limit_;
};

// The text of a failed plan fetch as "Failed to get plan info" follows it.
QString renewalFailureText(const QString& failure);
