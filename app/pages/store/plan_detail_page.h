#pragma once

#include <QWidget>
#include <memory>

#include "pages/store/plan_purchase.h"

struct PageContext;
class BusyButton;
class LabelValueRows;
class NoticeBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class RefreshAction;

// The pushed page that buys one plan: the plan's card, the period tiles with their notice, the
// coupon check, the payment total and Buy now in a bar of its own.
class PlanDetailPage : public QWidget {
  Q_OBJECT

 public:
  // With `preferReset` the traffic reset is chosen first when it is offered.
  PlanDetailPage(PageContext& context, Plan plan, bool preferReset = false,
                 QWidget* parent = nullptr);
  ~PlanDetailPage() override;

  PlanPurchase& purchase() { return purchase_; }

 private:
  void resizeEvent(QResizeEvent* event) override;
  QWidget* makeHeaderCard();
  QWidget* makePeriodsCard();
  QWidget* makeCouponCard();
  QWidget* makeTotalCard();
  QWidget* makeBuyBar();
  void showState();
  void showPeriods(const QString& symbol);
  void showCoupon(const QString& symbol);
  void showTotal(const QString& symbol);
  QCoro::Task<> buy();
  // The body's refresh (its pull-down and the title bar's action): the subscription again.
  QCoro::Task<> refreshSubscription();
  void openOrders();

  PageContext& context_;
  PlanPurchase purchase_;
  RefreshAction* refresh_;
  QGridLayout* grid_;
  NoticeBox* notice_;
  int columns_ = 2;
  QLineEdit* coupon_;
  BusyButton* check_;
  QLabel* couponError_;
  QWidget* couponBox_;
  QLabel* couponName_;
  QLabel* couponSale_;
  QWidget* totalCard_;
  std::unique_ptr<LabelValueRows> total_;
  BusyButton* buyNow_;
};
