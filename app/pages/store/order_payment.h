#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <optional>

#include "controls/common_message.h"
#include "pages/store/commerce_records.h"
#include "pages/store/refresh_gate.h"

class PanelApiClient;
class ProviderContainer;

// The order an order payment page shows: its trade number, the coupon it was created with and
// the amounts in cents before the coupon and due when the page opened.
struct OrderPaymentOrder {
  QString tradeNo;
  std::optional<QString> appliedCouponCode;
  qint64 originalAmount = 0;
  qint64 amountDue = 0;
};

// The waits of the payment flow: the page closes after a cancellation, success returns home.
struct OrderPaymentTiming {
  std::chrono::milliseconds closeAfterCancel{300};
  std::chrono::milliseconds afterCheckout{1000};
  std::chrono::milliseconds afterStatusCheck{2000};
};

// What the payment flow asks of the screen it runs on.
class OrderPaymentView {
 public:
  virtual ~OrderPaymentView() = default;
  // A bar at the foot of the page.
  virtual void showBar(const QString& text, MessageTone tone,
                       std::chrono::milliseconds duration) = 0;
  // True to go on; none when dismissed.
  virtual QCoro::Task<std::optional<bool>> confirmPlanChange(QString description) = 0;
  virtual QCoro::Task<std::optional<bool>> confirmCancelOrder() = 0;
  // Hands the address to the system's opener; false when it cannot open it.
  virtual QCoro::Task<bool> openExternally(QUrl url) = 0;
  // Whether the in-app payment page can be shown: never to root (web_engine_sandbox.h).
  virtual bool showsWebPages() = 0;
  // The in-app payment page's answer: true when paid.
  virtual QCoro::Task<std::optional<bool>> openPaymentWebPage(QString url) = 0;
  virtual void showPaymentDialog(bool scanToPay, std::optional<QString> code) = 0;
  virtual void closePage(bool result) = 0;
  // Leaves every pushed page and, 500 ms later, shows the success text (the default when none).
  virtual void returnToFirstRoute(std::optional<QString> successText) = 0;
};

// The state and operations of one order payment page: the order and the payment methods, the
// checkout and its outcomes, the status check, cancelling and the success handling. Deleting it
// drops every answer still on its way.
class OrderPayment : public QObject {
  Q_OBJECT

 public:
  OrderPayment(PanelApiClient& panel, ProviderContainer& container, OrderPaymentView& view,
               OrderPaymentOrder order, QObject* parent = nullptr, OrderPaymentTiming timing = {},
               RefreshGate::Clock clock = std::chrono::steady_clock::now);

  const OrderPaymentOrder& order() const { return order_; }
  bool isLoading() const { return isLoading_; }
  bool isPaying() const { return isPaying_; }
  bool isRefreshing() const { return isRefreshing_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  const QList<PaymentMethod>& paymentMethods() const { return paymentMethods_; }
  const std::optional<OrderDetail>& orderDetail() const { return orderDetail_; }
  const std::optional<PaymentMethod>& selectedMethod() const { return selectedMethod_; }
  qint64 amountToPay() const;
  bool canPay() const { return selectedMethod_ && !paymentMethods_.isEmpty(); }

  // The first load: the order and the methods together.
  QCoro::Task<> start();
  void retry();
  QCoro::Task<> refresh();
  void select(const PaymentMethod& method);
  QCoro::Task<> payOrder();
  // The order's status, -1 when none was obtained; the non-silent form shows the outcome.
  QCoro::Task<qint64> checkPaymentStatus(bool silent);
  QCoro::Task<bool> cancelCurrentOrder();
  // Asks the panel for the order again and shows what it says; a failure keeps what is shown.
  // For a page shown again, whose order may have been paid or cancelled elsewhere meanwhile.
  QCoro::Task<> refreshOrderDetail();
  // Whether back navigation may leave the page (asks to cancel an unpaid order).
  QCoro::Task<bool> canLeave();
  void completePurchase();

 signals:
  void changed();

 private:
  QCoro::Task<> loadOrderDetail();
  QCoro::Task<> loadPaymentMethods();
  QCoro::Task<> loadBoth();
  QCoro::Task<> openPaymentUrl(QString url);
  QCoro::Task<> openPaymentWebPage(QString url);
  QCoro::Task<bool> cancelOrderOnLeave();
  void showOrderStatusResult(qint64 status);
  void completeAfterCheckout();
  void completeAfterStatusCheck();
  void announceSuccess();

  PanelApiClient& panel_;
  ProviderContainer& container_;
  OrderPaymentView& view_;
  const OrderPaymentOrder order_;
  const OrderPaymentTiming timing_;
  RefreshGate gate_;
  bool isLoading_ = true;
  std::optional<QString> errorText_;
  QList<PaymentMethod> paymentMethods_;
  std::optional<OrderDetail> orderDetail_;
  std::optional<PaymentMethod> selectedMethod_;
  bool isPaying_ = false;
  bool isRefreshing_ = false;
};
