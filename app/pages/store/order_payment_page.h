#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "pages/store/order_payment.h"

struct PageContext;
class LabelValueRows;
class QPushButton;
class QVBoxLayout;
class RefreshAction;
class StatusBody;
class WebPictureLoader;

// The page that pays one order: the order's card, the panel's payment methods, Pay now and the
// payment instructions. Back on an order still unpaid asks to cancel it.
class OrderPaymentPage : public QWidget, private OrderPaymentView {
  Q_OBJECT

 public:
  using Opener = std::function<bool(const QUrl&)>;

  OrderPaymentPage(PageContext& context, OrderPaymentOrder order, Opener opener,
                   QWidget* parent = nullptr);
  ~OrderPaymentPage() override;

  OrderPayment& payment() { return *payment_; }

 private:
  void showBar(const QString& text, MessageTone tone, std::chrono::milliseconds duration) override;
  QCoro::Task<std::optional<bool>> confirmPlanChange(QString description) override;
  QCoro::Task<std::optional<bool>> confirmCancelOrder() override;
  QCoro::Task<bool> openExternally(QUrl url) override;
  bool showsWebPages() override;
  QCoro::Task<std::optional<bool>> openPaymentWebPage(QString url) override;
  void showPaymentDialog(bool scanToPay, std::optional<QString> code) override;
  void closePage(bool result) override;
  void returnToFirstRoute(std::optional<QString> successText) override;

  void showEvent(QShowEvent* event) override;
  void showState();
  void showCard(const QString& symbol);
  void showMethods(const QString& symbol);

  PageContext& context_;
  Opener opener_;
  // The methods' pictures, fetched once for the page's rebuilds.
  WebPictureLoader* pictures_;
  OrderPayment* payment_;
  RefreshAction* refresh_;
  StatusBody* body_;
  QWidget* loaded_;
  std::unique_ptr<LabelValueRows> card_;
  QVBoxLayout* methods_;
  QPushButton* payNow_;
  bool shownOnce_ = false;
};

// The payment page's order for a listed order: the discount added back as the original price.
OrderPaymentOrder paymentOrderOf(const Order& order);
