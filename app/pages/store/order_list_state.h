#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <chrono>
#include <optional>

#include "pages/store/commerce_records.h"

class PanelApiClient;

// The user's orders as the panel lists them, the running cancellations and the outcome texts.
// Every successful load tells the account badges how many orders wait for payment.
class OrderListState : public QObject {
  Q_OBJECT

 public:
  explicit OrderListState(PanelApiClient& panel, QObject* parent = nullptr);

  const QList<Order>& orders() const { return orders_; }
  bool isLoading() const { return isLoading_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  bool isCancelling(const QString& tradeNo) const { return cancelling_.contains(tradeNo); }
  bool isRefreshing() const { return isRefreshing_; }
  // The orders waiting for payment in the last answer.
  int unpaidCount() const;

  // A silent load shows no progress and leaves the state as it was when it fails.
  QCoro::Task<> loadOrders(bool silent = false);
  // The Refresh action of the Orders side page: a silent load, then the flag stays `settle`
  // longer; nothing while one runs.
  QCoro::Task<> refreshOrdersSheet(
      std::chrono::milliseconds settle = std::chrono::milliseconds(300));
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
  bool isRefreshing_ = false;
};
