#pragma once

#include <QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/web_engine.h"
#include "pages/store/payment_confirm_dialog.h"

class QLabel;
class QProgressBar;
class QStackedWidget;

// A payment provider's page in an embedded web view. It closes with true as soon as an address
// looks like a success page (the caller then asks the panel), and with the user's answer when
// they leave with no web history left. Where the web engine cannot be had, it shows why.
class PaymentWebPage : public QWidget {
  Q_OBJECT

 public:
  using AskLeave = std::function<QCoro::Task<std::optional<LeaveAction>>()>;
  // The system's opener, for another app's address the user agreed to open.
  using OpenOutside = std::function<bool(const QUrl&)>;

  PaymentWebPage(const QString& paymentUrl, AskLeave askLeave, OpenOutside openOutside,
                 QWidget* parent = nullptr);

  // None when the web engine cannot be had.
  WebView* view() const { return view_; }
  bool isPaid() const { return paid_; }
  // What the page shows in place of the web page; the missing engine's text in the current
  // language.
  std::optional<QString> errorText() const;
  QCoro::Task<> onPaymentPageBack();
  void retry();

 private:
  bool acceptNavigation(const QUrl& url, bool linkClicked, bool mainFrame);
  void onLoading(const WebLoading& loading);
  void onPaymentUrlChanged(const QString& url);
  void closeWith(bool paid);
  void showState();

  AskLeave askLeave_;
  OpenOutside openOutside_;
  WebView* view_ = nullptr;
  QProgressBar* progress_;
  QStackedWidget* body_;
  QLabel* error_;
  bool loading_ = true;
  bool paid_ = false;
  bool closed_ = false;
  std::optional<QString> errorText_;
};
