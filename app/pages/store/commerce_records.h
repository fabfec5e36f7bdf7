#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/json.h"

// The panel's commerce answers. Amounts are integers in cents, times Unix seconds; a price that
// is absent means the plan is not offered for that period. Readers throw RecordReadError.

struct Plan {
  qint64 id = 0;
  qint64 groupId = 0;
  std::optional<qint64> transferEnable;
  std::optional<qint64> deviceLimit;
  QString name;
  std::optional<qint64> speedLimit;
  bool show = false;
  std::optional<qint64> sort;
  bool renew = false;
  std::optional<QString> content;
  std::optional<qint64> monthPrice;
  std::optional<qint64> quarterPrice;
  std::optional<qint64> halfYearPrice;
  std::optional<qint64> yearPrice;
  std::optional<qint64> twoYearPrice;
  std::optional<qint64> threeYearPrice;
  std::optional<qint64> onetimePrice;
  std::optional<qint64> resetPrice;
  std::optional<qint64> resetTrafficMethod;
  std::optional<qint64> capacityLimit;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  bool operator==(const Plan&) const = default;

  // The price under a period key ("month_price" ... "reset_price"); none for another key.
  std::optional<qint64> price(const QString& periodKey) const;
  // Stands in for an order's missing plan.
  static Plan unknown();
};

struct PlanListResponse {
  QList<Plan> data;
  bool operator==(const PlanListResponse&) const = default;
};

struct Order {
  std::optional<qint64> inviteUserId;
  qint64 planId = 0;
  std::optional<qint64> couponId;
  std::optional<qint64> paymentId;
  qint64 type = 0;
  QString period;
  QString tradeNo;
  std::optional<QString> callbackNo;
  qint64 totalAmount = 0;
  std::optional<qint64> handlingAmount;
  std::optional<qint64> discountAmount;
  std::optional<qint64> surplusAmount;
  std::optional<qint64> refundAmount;
  std::optional<qint64> balanceAmount;
  std::optional<QList<qint64>> surplusOrderIds;
  qint64 status = 0;
  qint64 commissionStatus = 0;
  qint64 commissionBalance = 0;
  std::optional<qint64> actualCommissionBalance;
  std::optional<qint64> paidAt;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  Plan plan = Plan::unknown();
  bool operator==(const Order&) const = default;
};

struct OrderResponse {
  QList<Order> data;
  bool operator==(const OrderResponse&) const = default;
};

struct OrderDetail {
  qint64 id = 0;
  std::optional<qint64> inviteUserId;
  qint64 userId = 0;
  qint64 planId = 0;
  std::optional<qint64> couponId;
  std::optional<qint64> paymentId;
  qint64 type = 0;
  QString period;
  QString tradeNo;
  std::optional<QString> callbackNo;
  qint64 totalAmount = 0;
  std::optional<qint64> handlingAmount;
  std::optional<qint64> discountAmount;
  std::optional<qint64> surplusAmount;
  std::optional<qint64> refundAmount;
  std::optional<qint64> balanceAmount;
  std::optional<QList<qint64>> surplusOrderIds;
  qint64 status = 0;
  qint64 commissionStatus = 0;
  qint64 commissionBalance = 0;
  std::optional<qint64> actualCommissionBalance;
  std::optional<qint64> paidAt;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  std::optional<Plan> plan;
  qint64 tryOutPlanId = 0;
  std::optional<QString> paymentMethod;
  std::optional<QString> paymentUrl;
  bool operator==(const OrderDetail&) const = default;
};

struct PaymentMethod {
  qint64 id = 0;
  QString name;
  QString payment;
  std::optional<QString> icon;
  std::optional<QString> handlingFeeFixed;
  std::optional<QString> handlingFeePercent;
  bool operator==(const PaymentMethod&) const = default;
};

// A coupon as the coupon check accepts it: type 1 takes `value` cents off, type 2 `value` percent.
struct Coupon {
  QString code;
  QString name;
  qint64 type = 0;
  qint64 value = 0;
  bool operator==(const Coupon&) const = default;
};

Plan planFromJson(const Json& json);
std::optional<Plan> planFromJsonOrNull(const Json& json);
// A plan as the panel's plan fetch answers it, read leniently: a missing or odd value keeps its
// default (the name's text form, a number from a text), and what is not an object reads as the
// placeholder plan named "Parse failed".
Plan planDetailFromJson(const Json& json);
PlanListResponse planListResponseFromJson(const Json& json);
Order orderFromJson(const Json& json);
OrderResponse orderResponseFromJson(const Json& json);
OrderDetail orderDetailFromJson(const Json& json);
PaymentMethod paymentMethodFromJson(const Json& json);
Coupon couponFromJson(const Json& json);
// The elements that read as integers; none for anything but a list.
std::optional<QList<qint64>> jsonToIntList(const Json* value);
