#pragma once

#include <QWidget>

#include "pages/store/plan_purchase.h"

struct PageContext;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The pushed page that buys one plan: periods, coupon check, the total and Buy now.
class PlanDetailPage : public QWidget {
  Q_OBJECT

 public:
  PlanDetailPage(PageContext& context, Plan plan, QWidget* parent = nullptr);

  PlanPurchase& purchase() { return purchase_; }

 private:
  void showState();
  QCoro::Task<> buy();
  void openOrders();

  PageContext& context_;
  PlanPurchase purchase_;
  QButtonGroup* periods_;
  QLineEdit* coupon_;
  QPushButton* check_;
  QLabel* couponError_;
  QLabel* couponBox_;
  QLabel* total_;
  QPushButton* buyNow_;
};
