#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

#include "pages/store/commerce_records.h"

class PanelApiClient;

// The user's orders as the panel lists them, the running cancellations and the outcome texts.
class OrderListState : public QObject {
  Q_OBJECT

 public:
  explicit OrderListState(PanelApiClient& panel, QObject* parent = nullptr);

  const QList<Order>& orders() const { return orders_; }
  bool isLoading() const { return isLoading_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  bool isCancelling(const QString& tradeNo) const { return cancelling_.contains(tradeNo); }
  // The orders waiting for payment in the last answer.
  int unpaidCount() const;

  // A silent load shows no progress and leaves the state as it was when it fails.
  QCoro::Task<> loadOrders(bool silent = false);
  // No confirmation; the outcome goes out through `message`.
  QCoro::Task<> cancelListedOrder(Order order);

 signals:
  void changed();
  void message(const QString& text);

 private:
  PanelApiClient& panel_;
  QList<Order> orders_;
  bool isLoading_ = true;
  std::optional<QString> errorText_;
  QSet<QString> cancelling_;
};
