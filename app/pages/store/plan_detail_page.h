#pragma once

#include <QWidget>

#include "pages/store/plan_purchase.h"

struct PageContext;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RefreshAction;

// The pushed page that buys one plan: periods, coupon check, the total and Buy now.
class PlanDetailPage : public QWidget {
  Q_OBJECT

 public:
  // With `preferReset` the traffic reset is chosen first when it is offered.
  PlanDetailPage(PageContext& context, Plan plan, bool preferReset = false,
                 QWidget* parent = nullptr);

  PlanPurchase& purchase() { return purchase_; }

 private:
  void resizeEvent(QResizeEvent* event) override;
  void showState();
  void showPeriods(const QString& symbol);
  QCoro::Task<> buy();
  void openOrders();

  PageContext& context_;
  PlanPurchase purchase_;
  RefreshAction* refresh_;
  QGridLayout* grid_;
  QLabel* notice_;
  int columns_ = 2;
  QLineEdit* coupon_;
  QPushButton* check_;
  QLabel* couponError_;
  QLabel* couponBox_;
  QLabel* total_;
  QPushButton* buyNow_;
};
