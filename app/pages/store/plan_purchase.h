#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "pages/store/commerce_records.h"

class PanelApiClient;

// One offered period of a plan: its label, price in cents and price key (sent with the order).
struct PeriodOption {
  QString period;
  qint64 price = 0;
  QString type;
  bool operator==(const PeriodOption&) const = default;
};

// The priced periods in period order, the reset entry left out.
QList<PeriodOption> buildPeriodOptions(const Plan& plan);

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

  PlanPurchase(PanelApiClient& panel, Plan plan, QObject* parent = nullptr);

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

 private:
  PanelApiClient& panel_;
  Plan plan_;
  QList<PeriodOption> periods_;
  std::optional<PeriodOption> selected_;
  std::optional<Coupon> appliedCoupon_;
  std::optional<QString> couponError_;
  bool isCheckingCoupon_ = false;
  bool isBuying_ = false;
};
