#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include <functional>

#include "controls/common_message.h"
#include "pages/store/commerce_records.h"
#include "pages/store/refresh_gate.h"
#include "panel/subscribe_info.h"

class PanelApiClient;

// One offered period of a plan: its label, price in cents and price key (sent with the order).
// Only the reset entry loads, while the user's subscription is not yet known.
struct PeriodOption {
  QString period;
  qint64 price = 0;
  QString type;
  bool isLoading = false;
  bool operator==(const PeriodOption&) const = default;
};

// Whether the user may buy this plan's traffic reset now: the subscription is to this
// renewable plan, has not expired and has used at least 80 % of its traffic.
bool isResetEligible(const Plan& plan, const std::optional<SubscribeInfo>& subscription,
                     qint64 nowSeconds);
// The priced periods in period order; the reset entry while the subscription is unknown
// (loading) or when the user is eligible.
QList<PeriodOption> buildPeriodOptions(const Plan& plan,
                                       const std::optional<SubscribeInfo>& subscription,
                                       qint64 nowSeconds);
// The notice under the period grid for a price key, if any.
std::optional<QString> periodNotice(const QString& type, int renewalTrafficNotice);

// The purchase of one plan: the selected period, the coupon check and the order.
class PlanPurchase : public QObject {
  Q_OBJECT

 public:
  struct Created {
    QString tradeNo;
    std::optional<QString> appliedCouponCode;
    qint64 originalAmount = 0;
    qint64 amountDue = 0;
  };

  using Reload = std::function<QCoro::Task<>()>;

  PlanPurchase(PanelApiClient& panel, Plan plan, bool preferReset = false,
               QObject* parent = nullptr,
               RefreshGate::Clock clock = std::chrono::steady_clock::now);

  // Rebuilds the periods for the user's subscription; a selection that is no longer offered
  // moves to the first period.
  void setSubscription(const std::optional<SubscribeInfo>& subscription, qint64 nowSeconds);
  bool isRefreshing() const { return isRefreshing_; }
  // Reloads the subscription at most once per 1.5 s; the outcome goes to `message`: a wait for
  // 1 s, a success in green for 1 s, a failure in red for 2 s.
  QCoro::Task<> refresh(Reload reload);

  const Plan& plan() const { return plan_; }
  const QList<PeriodOption>& periods() const { return periods_; }
  const std::optional<PeriodOption>& selected() const { return selected_; }
  void select(const PeriodOption& option);
  const std::optional<Coupon>& appliedCoupon() const { return appliedCoupon_; }
  const std::optional<QString>& couponError() const { return couponError_; }
  bool isCheckingCoupon() const { return isCheckingCoupon_; }
  bool isBuying() const { return isBuying_; }
  // The selected price after the coupon.
  std::optional<qint64> amountToPay() const;

  QCoro::Task<> applyCouponCode(QString text);
  // The created order, or the failure's ready-to-show text.
  QCoro::Task<std::variant<Created, QString>> submitPlanOrder();

 signals:
  void changed();
  void message(const CommonMessage& message);

 private:
  PanelApiClient& panel_;
  Plan plan_;
  const bool preferReset_;
  RefreshGate gate_;
  bool isRefreshing_ = false;
  QList<PeriodOption> periods_;
  std::optional<PeriodOption> selected_;
  std::optional<Coupon> appliedCoupon_;
  std::optional<QString> couponError_;
  bool isCheckingCoupon_ = false;
  bool isBuying_ = false;
};
