/*
 * Drives one order's payment: it loads the order and the payment methods, checks out with the
 * selected method and sends the reply on to success handling, a dialog or a payment address.
 * isLoading_ and isPaying_ are shared by these operations and act as guards: paying, leaving and
 * the quiet reload of the order give up while either is set. Coroutines that touch members after a
 * wait test a QPointer first, because the object may be deleted meanwhile. The success paths meet
 * in announceSuccess() and then return to the first route, at once or after a delay.
 */
#include "pages/store/order_payment.h"

#include <QPointer>
#include <QTimer>

#include "controls/web_engine_loader.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/store/failure_text.h"
#include "pages/store/payment_amounts.h"
#include "pages/store/record_read_error.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

namespace {

// The match is exact and case-sensitive. Because replyData() turns other JSON values into text, a
// boolean true and a number 1 count as well as the strings.
bool meansPaid(const QString& data) {
  return data == QLatin1String("true") || data == QLatin1String("1") ||
         data == QLatin1String("success");
}

// Accepts a number or a numeric string: 0 and "0" both give 0. A missing, null or unreadable type,
// such as "abc", gives 1, which payOrder() treats as an address to open.
qint64 replyType(const Json& reply) {
  const Json* type = reply.contains("type") ? &reply["type"] : nullptr;
  if (!type) return 1;
  if (type->is_number_integer()) return type->get<qint64>();
  if (type->is_string()) {
    bool ok = false;
    const qint64 value = QString::fromStdString(type->get<std::string>()).toLongLong(&ok);
    return ok ? value : 1;
  }
  return 1;
}

// A string comes back without its JSON quotes, any other value as its JSON text, so true becomes
// "true". Missing or null data gives an empty string, which openPaymentUrl() rejects.
QString replyData(const Json& reply) {
  if (!reply.contains("data") || reply["data"].is_null()) return QString();
  const Json& data = reply["data"];
  return data.is_string() ? QString::fromStdString(data.get<std::string>())
                          : QString::fromStdString(data.dump());
}

}  // namespace

OrderPayment::OrderPayment(PanelApiClient& panel, ProviderContainer& container,
                           OrderPaymentView& view, OrderPaymentOrder order, QObject* parent,
                           OrderPaymentTiming timing, RefreshGate::Clock clock)
    : QObject(parent),
      panel_(panel),
      container_(container),
      view_(view),
      order_(std::move(order)),
      timing_(timing),
      gate_(std::move(clock)) {}

// Until the order has loaded, the amount due that the page was opened with stands in for the
// order's total.
qint64 OrderPayment::amountToPay() const {
  return amountWithFees(orderDetail_ ? orderDetail_->totalAmount : order_.amountDue,
                        selectedMethod_);
}

QCoro::Task<> OrderPayment::start() { return loadBoth(); }

QCoro::Task<> OrderPayment::loadBoth() {
  // A QCoro task starts running when it is called, so both requests are under way before the first
  // wait; awaiting each call directly would run them one after the other.
  QCoro::Task<> detail = loadOrderDetail();
  QCoro::Task<> methods = loadPaymentMethods();
  co_await detail;
  co_await methods;
}

void OrderPayment::retry() {
  isLoading_ = true;
  errorText_.reset();
  emit changed();
  // Dropping a QCoro task doesn't stop its coroutine, so both loads run on and report through
  // changed().
  QCoro::Task<> detail = loadOrderDetail();
  QCoro::Task<> methods = loadPaymentMethods();
  Q_UNUSED(detail);
  Q_UNUSED(methods);
}

QCoro::Task<> OrderPayment::loadOrderDetail() {
  QPointer<OrderPayment> self = this;
  std::optional<OrderDetail> detail;
  QString failure;
  try {
    detail = orderDetailFromJson(co_await panel_.fetchOrderDetail(order_.tradeNo));
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self) co_return;
  // A failure leaves the order loaded earlier in place. isLoading_ isn't touched here;
  // loadPaymentMethods() clears it.
  if (detail)
    orderDetail_ = std::move(detail);
  else
    errorText_ = appMessages().failedGetOrderInfo() + failure;
  emit changed();
}

QCoro::Task<> OrderPayment::refreshOrderDetail() {
  // A load or checkout under way has precedence, so this request is skipped, not queued.
  if (isLoading_ || isPaying_) co_return;
  QPointer<OrderPayment> self = this;
  std::optional<OrderDetail> detail;
  try {
    detail = orderDetailFromJson(co_await panel_.fetchOrderDetail(order_.tradeNo));
  } catch (...) {
    detail.reset();
  }
  // An answer equal to the order already held emits nothing and so causes no needless repaint.
  if (!self || !detail || detail == orderDetail_) co_return;
  orderDetail_ = std::move(detail);
  emit changed();
}

QCoro::Task<> OrderPayment::loadPaymentMethods() {
  QPointer<OrderPayment> self = this;
  std::optional<QList<PaymentMethod>> methods;
  QString failure;
  try {
    const Json list = co_await panel_.fetchPaymentMethods();
    // The inner try gives an unreadable record its own wording; a failed request goes to the outer
    // catch. The list is handed over only after the whole loop, so one bad entry rejects all of
    // them instead of leaving a partial list.
    try {
      QList<PaymentMethod> read;
      for (const Json& entry : list) read.append(paymentMethodFromJson(entry));
      methods = std::move(read);
    } catch (const RecordReadError& error) {
      failure = appMessages().getPaymentMethodFailed() + QStringLiteral(": ") +
                QString::fromUtf8(error.what());
    }
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self) co_return;
  isLoading_ = false;
  if (methods) {
    paymentMethods_ = *methods;
    // An empty list is a valid answer: it gets a bar but sets no error text.
    if (methods->isEmpty()) view_.showBar(appMessages().noPaymentMethod(), MessageTone::plain, 2s);
  } else {
    errorText_ =
        appMessages().failedGetPaymentMethod() + failure.remove(QStringLiteral("Exception: "));
  }
  emit changed();
}

QCoro::Task<> OrderPayment::refresh() {
  if (isRefreshing_ || isPaying_) co_return;
  if (const auto wait = gate_.secondsToWait()) {
    view_.showBar(appMessages().pleaseWaitSeconds(*wait), MessageTone::plain, 1s);
    co_return;
  }
  QPointer<OrderPayment> self = this;
  isRefreshing_ = true;
  errorText_.reset();
  emit changed();
  co_await loadBoth();
  if (!self) co_return;
  isRefreshing_ = false;
  // Runs after a failed reload as well, so a failure counts for the gate just as a success does.
  gate_.markRefreshed();
  emit changed();
  // The text was cleared before the reload, so one found here comes from a load that failed since
  // then.
  if (!errorText_)
    view_.showBar(appMessages().refreshSuccess(), MessageTone::success, 1s);
  else
    view_.showBar(appMessages().refreshFailed(*errorText_), MessageTone::failure, 2s);
}

void OrderPayment::select(const PaymentMethod& method) {
  selectedMethod_ = method;
  emit changed();
  // Choosing a method doubles as another attempt to get an order that hasn't loaded.
  if (!orderDetail_) {
    QCoro::Task<> reload = loadOrderDetail();
    Q_UNUSED(reload);
  }
}

QCoro::Task<> OrderPayment::payOrder() {
  if (isPaying_ || isLoading_) co_return;
  const AppMessages& m = appMessages();
  if (!selectedMethod_) {
    view_.showBar(m.selectPaymentMethod(), MessageTone::plain, 4s);
    co_return;
  }
  QPointer<OrderPayment> self = this;
  // Only orders of type 3 need a confirmation. A surplus above 0 picks the first text; a missing
  // surplus counts as 0 and picks the second.
  if (orderDetail_ && orderDetail_->type == 3) {
    const QString description = orderDetail_->surplusAmount.value_or(0) > 0
                                    ? m.changePlanConfirm()
                                    : m.changePlanConfirmDesc();
    const std::optional<bool> confirmed = co_await view_.confirmPlanChange(description);
    // A dismissed question gives no value, which differs from true and stops the payment just as a
    // refusal does.
    if (!self || confirmed != true) co_return;
  }
  isLoading_ = true;
  isPaying_ = true;
  emit changed();
  const qint64 methodId = selectedMethod_->id;
  Json reply;
  QString failure;
  bool failed = false;
  try {
    reply = co_await panel_.checkoutOrder(order_.tradeNo, methodId);
  } catch (...) {
    failure = failureText(std::current_exception());
    failed = true;
  }
  if (!self) co_return;
  // Both flags must fall before the reply is handled: the in-app page path ends in
  // checkPaymentStatus(), which returns -1 while isPaying_ is set.
  isLoading_ = false;
  isPaying_ = false;
  emit changed();
  if (failed) {
    view_.showBar(m.paymentFailed() + QStringLiteral(": ") + failure, MessageTone::plain, 4s);
    co_return;
  }
  const QString data = replyData(reply);
  // The paid test comes before the type, so a reply with type 0 and data true completes the
  // purchase and shows no dialog. Otherwise type 0 puts the data in the dialog as a code, and
  // other types treat it as an address.
  if (meansPaid(data))
    completeAfterCheckout();
  else if (replyType(reply) == 0)
    view_.showPaymentDialog(true, data);
  else
    co_await openPaymentUrl(data);
}

QCoro::Task<> OrderPayment::openPaymentUrl(QString url) {
  // Strict mode rejects a malformed address instead of trying to repair it.
  const QUrl address(url, QUrl::StrictMode);
  if (!address.isValid() || url.isEmpty()) {
    view_.showBar(appMessages().openPaymentPageFailed() + QStringLiteral(" ") + url,
                  MessageTone::plain, 4s);
    co_return;
  }
  QPointer<OrderPayment> self = this;
  const bool opened = co_await view_.openExternally(address);
  if (!self) co_return;
  if (opened) {
    view_.showBar(appMessages().redirectingToPayment(), MessageTone::plain, 4s);
    view_.showPaymentDialog(false, std::nullopt);
  } else if (!view_.showsWebPages()) {
    // The browser was the only way: the dialog still lets the user pay elsewhere and check.
    view_.showBar(
        appMessages().openPaymentPageFailed() + QStringLiteral(" ") + WebEngineLoader::failure(),
        MessageTone::plain, 4s);
    view_.showPaymentDialog(false, std::nullopt);
  } else {
    // The in-app page is used only when the system's opener has failed and the view can show web
    // pages.
    view_.showBar(appMessages().openInAppBrowser(), MessageTone::plain, 2s);
    co_await openPaymentWebPage(url);
  }
}

QCoro::Task<> OrderPayment::openPaymentWebPage(QString url) {
  QPointer<OrderPayment> self = this;
  const std::optional<bool> paid = co_await view_.openPaymentWebPage(url);
  if (!self) co_return;
  // The web page's success is a sign, not proof: only the panel's status counts as paid.
  if (paid == true) {
    // The silent check shows no progress and no result bar. A failed request still shows its error
    // and returns -1, so the flow goes on to the dialog below.
    const qint64 status = co_await checkPaymentStatus(true);
    if (!self) co_return;
    if (status == 1 || status == 3) {
      completePurchase();
      co_return;
    }
  }
  view_.showPaymentDialog(false, std::nullopt);
}

// The non-silent form reloads the order before it announces the status, so the page's details have
// been asked for again by the time the bar appears, and status 1 or 3 then starts the return home.
QCoro::Task<qint64> OrderPayment::checkPaymentStatus(bool silent) {
  if (isPaying_) co_return -1;
  QPointer<OrderPayment> self = this;
  if (!silent) {
    isLoading_ = true;
    emit changed();
  }
  std::optional<qint64> status;
  QString failure;
  try {
    status = co_await panel_.checkOrderStatus(order_.tradeNo);
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self) co_return -1;
  if (!silent) {
    isLoading_ = false;
    emit changed();
  }
  if (!status) {
    view_.showBar(appMessages().checkOrderStatusFailed() + QStringLiteral(": ") + failure,
                  MessageTone::plain, 4s);
    co_return -1;
  }
  const qint64 found = *status;
  if (!silent) {
    co_await loadOrderDetail();
    // The status was already obtained, so the caller still gets it although nothing more can be
    // shown.
    if (!self) co_return found;
    showOrderStatusResult(found);
  }
  co_return found;
}

void OrderPayment::showOrderStatusResult(qint64 status) {
  const AppMessages& m = appMessages();
  QString text = m.orderStatusUpdated();
  switch (status) {
    case 0:
      text = m.orderPaidWaiting();
      break;
    case 1:
      text = m.orderPaidSuccess();
      break;
    case 2:
      text = m.orderCanceled();
      break;
    case 3:
      text = m.orderCompleted();
      break;
    case 4:
      text = m.orderDeduction();
      break;
    default:
      break;
  }
  view_.showBar(text, MessageTone::plain, 4s);
  // Statuses 1 and 3 both count as a finished purchase; the others, unknown ones included, only
  // show their text.
  if (status == 1 || status == 3) completeAfterStatusCheck();
}

QCoro::Task<bool> OrderPayment::cancelCurrentOrder() {
  QPointer<OrderPayment> self = this;
  isLoading_ = true;
  emit changed();
  std::optional<bool> cancelled;
  QString failure;
  try {
    cancelled = co_await panel_.cancelOrder(order_.tradeNo);
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self) co_return false;
  isLoading_ = false;
  emit changed();
  const AppMessages& m = appMessages();
  // No value means the request failed; false means the panel answered without cancelling. Both
  // keep the page open.
  if (!cancelled) {
    view_.showBar(m.cancelOrderFailed() + QStringLiteral(": ") + failure, MessageTone::plain, 4s);
    co_return false;
  }
  if (!*cancelled) {
    view_.showBar(m.orderCancelFailed(), MessageTone::plain, 4s);
    co_return false;
  }
  view_.showBar(m.orderCanceled(), MessageTone::plain, 4s);
  // With this object as the timer's context, deleting it first drops the call, so the lambda can't
  // reach a destroyed view_ member.
  QTimer::singleShot(timing_.closeAfterCancel, this, [this] { view_.closePage(false); });
  co_return true;
}

// Unlike cancelCurrentOrder(), this neither sets isLoading_ nor closes the page: the result goes
// back through canLeave(), whose caller decides about leaving.
QCoro::Task<bool> OrderPayment::cancelOrderOnLeave() {
  QPointer<OrderPayment> self = this;
  std::optional<bool> cancelled;
  QString failure;
  try {
    cancelled = co_await panel_.cancelOrder(order_.tradeNo);
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self) co_return false;
  const AppMessages& m = appMessages();
  if (!cancelled)
    view_.showBar(m.cancelOrderFailed() + QStringLiteral(": ") + failure, MessageTone::plain, 4s);
  else
    view_.showBar(*cancelled ? m.orderCanceled() : m.orderCancelFailed(), MessageTone::plain, 4s);
  co_return cancelled.value_or(false);
}

QCoro::Task<bool> OrderPayment::canLeave() {
  if (isLoading_ || isPaying_) co_return false;
  // An order that hasn't loaded, or whose status isn't 0, needs no question.
  if (!orderDetail_ || orderDetail_->status != 0) co_return true;
  QPointer<OrderPayment> self = this;
  const std::optional<bool> confirmed = co_await view_.confirmCancelOrder();
  if (!self || confirmed != true) co_return false;
  // Agreeing isn't enough: if the cancellation fails or is refused, the answer is false and the
  // page stays.
  co_return co_await cancelOrderOnLeave();
}

void OrderPayment::announceSuccess() {
  // The signal carries no meaning in its value. Flipping it, false to true or true to false,
  // ensures that the new state differs from the old one.
  container_.notifier(accountRefreshSignalProvider)
      .setState(!container_.read(accountRefreshSignalProvider));
  container_.notifier(currentPageLabelProvider).setState(PageLabel::dashboard);
}

void OrderPayment::completePurchase() {
  announceSuccess();
  view_.returnToFirstRoute(std::nullopt);
}

// The refresh is announced at once and only the return waits, by default one second, which leaves
// the bar time to be read.
void OrderPayment::completeAfterCheckout() {
  view_.showBar(appMessages().paymentSuccess(), MessageTone::plain, 4s);
  announceSuccess();
  QTimer::singleShot(timing_.afterCheckout, this,
                     [this] { view_.returnToFirstRoute(std::nullopt); });
}

void OrderPayment::completeAfterStatusCheck() {
  announceSuccess();
  // The text is looked up when the timer fires, not when the status arrives.
  QTimer::singleShot(timing_.afterStatusCheck, this,
                     [this] { view_.returnToFirstRoute(appMessages().buySuccessDesc()); });
}
