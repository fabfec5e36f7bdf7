/*
 * Loads the user's orders from the panel, cancels listed ones and emits changed() whenever state
 * moves. Each coroutine that touches members after a wait holds a QPointer to the object and tests
 * it first, because the object may be deleted while an answer is on its way. A successful
 * cancellation ends in a non-silent load, which replaces the list and the unpaid count.
 */
#include "pages/store/order_list_state.h"

#include <QCoroTimer>
#include <QPointer>
#include <algorithm>

#include "l10n/message_catalogue.h"
#include "panel/account_badges.h"
#include "panel/panel_api_client.h"

namespace {

QString withoutException(QString text) { return text.remove(QStringLiteral("Exception: ")); }

}  // namespace

OrderListState::OrderListState(PanelApiClient& panel, QObject* parent)
    : QObject(parent), panel_(panel) {}

int OrderListState::unpaidCount() const {
  return int(std::count_if(orders_.begin(), orders_.end(),
                           [](const Order& order) { return order.status == 0; }));
}

QCoro::Task<> OrderListState::loadOrders(bool silent) {
  QPointer<OrderListState> self = this;
  if (!silent) {
    isLoading_ = true;
    errorText_.reset();
    emit changed();
  }
  std::exception_ptr error;
  QList<Order> orders;
  try {
    const Json answer = co_await panel_.fetchOrders();
    orders = orderResponseFromJson(answer).data;
  } catch (...) {
    // Stored rather than handled here, so that the test for a deleted object comes first on both
    // outcomes.
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    // Leaves before any assignment, so the previous list and error text stay.
    if (silent) co_return;
    errorText_ = appMessages().failedGetOrderInfo() +
                 withoutException(panelErrorText(error, appMessages().getOrderDataFailed()));
  } else {
    orders_ = orders;
    errorText_.reset();
    AccountBadges::instance().setUnpaidOrderCount(unpaidCount());
  }
  if (!silent) isLoading_ = false;
  emit changed();
}

QCoro::Task<> OrderListState::refreshOrdersSheet(std::chrono::milliseconds settle) {
  if (isRefreshing_) co_return;
  QPointer<OrderListState> self = this;
  isRefreshing_ = true;
  emit changed();
  co_await loadOrders(true);
  if (!self) co_return;
  co_await QCoro::sleepFor(settle);
  if (!self) co_return;
  // Reached after a failed load too, since loadOrders catches the fetch error itself.
  isRefreshing_ = false;
  emit changed();
}

QCoro::Task<> OrderListState::cancelListedOrder(Order order) {
  const QString tradeNo = order.tradeNo;
  // Keyed by trade number: a second request for the same order ends here, while other orders can
  // be cancelled in parallel.
  if (cancelling_.contains(tradeNo)) co_return;
  QPointer<OrderListState> self = this;
  cancelling_.insert(tradeNo);
  emit changed();
  std::exception_ptr error;
  bool cancelled = false;
  try {
    cancelled = co_await panel_.cancelOrder(tradeNo);
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  cancelling_.remove(tradeNo);
  emit changed();
  const AppMessages& m = appMessages();
  if (error) {
    emit message(m.orderCancelFailed() + QStringLiteral(": ") +
                 withoutException(panelErrorText(error, m.cancelOrderFailed())));
  } else if (cancelled) {
    emit message(m.orderCancelSuccess());
    co_await loadOrders();
  } else {
    emit message(m.orderCancelFailed());
  }
}
