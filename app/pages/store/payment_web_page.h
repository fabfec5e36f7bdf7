#pragma once

#include <QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "pages/store/payment_confirm_dialog.h"

class QLabel;
class QProgressBar;
class QStackedWidget;
class QWebEngineView;

// A payment provider's page in an embedded web view. It closes with true as soon as an address
// looks like a success page (the caller then asks the panel), and with the user's answer when
// they leave with no web history left.
class PaymentWebPage : public QWidget {
  Q_OBJECT

 public:
  using AskLeave = std::function<QCoro::Task<std::optional<LeaveAction>>()>;
  using OpenOutside = std::function<void(const QUrl&)>;

  PaymentWebPage(const QString& paymentUrl, AskLeave askLeave, OpenOutside openOutside,
                 QWidget* parent = nullptr);

  QWebEngineView& view() const { return *view_; }
  bool isPaid() const { return paid_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  QCoro::Task<> onPaymentPageBack();
  void retry();

 private:
  class GuardedPage;

  void onPaymentUrlChanged(const QString& url);
  void closeWith(bool paid);
  void showState();

  AskLeave askLeave_;
  QWebEngineView* view_;
  QProgressBar* progress_;
  QStackedWidget* body_;
  QLabel* error_;
  bool loading_ = true;
  bool paid_ = false;
  bool closed_ = false;
  std::optional<QString> errorText_;
};
