#pragma once

#include "controls/dialog_surface.h"

#include <QCoroTask>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class CircularProgress;
class NoticeBox;
class QLabel;
class QPushButton;

// Confirms the payment of an unpaid order: in QR mode it shows the code to scan, otherwise a
// notice. "I have paid" asks the status (then locks itself for 10 s once); "Think again" asks
// it too and offers to cancel an order still unpaid. It closes itself.
class QrPaymentDialog : public DialogSurface {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void()> onPaid;
    std::function<QCoro::Task<bool>()> onCancel;
    std::function<QCoro::Task<qint64>(QString tradeNo, bool silent)> onCheckStatus;
    std::function<void(QString)> showBar;
    // Asks to cancel the order: true to cancel, none when dismissed.
    std::function<QCoro::Task<std::optional<bool>>()> confirmCancel;
  };

  QrPaymentDialog(QString tradeNo, bool showQrCode, std::optional<QString> qrData,
                  Callbacks callbacks, std::chrono::milliseconds tick = std::chrono::seconds(1),
                  QWidget* parent = nullptr);

  int countdown() const { return countdown_; }
  // One second of the lock passes.
  void tick();
  // As wide as it may be: a label that changes (the countdown, the status) never resizes it.
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<> onPaidPressed();
  QCoro::Task<> onThinkAgainPressed();
  void startPaidCountdown();
  void showState();
  void closeSelf();

  const QString tradeNo_;
  const bool showQrCode_;
  Callbacks callbacks_;
  bool checking_ = false;
  // Closed: answers that arrive later change nothing.
  bool disposed_ = false;
  bool watchingRoute_ = false;
  std::optional<QString> statusMessage_;
  int countdown_ = 0;
  bool countdownStarted_ = false;
  QTimer countdownTimer_;
  QWidget* statusRow_;
  CircularProgress* spinner_;
  QLabel* status_;
  NoticeBox* statusBox_;
  QPushButton* thinkAgain_;
  QPushButton* paid_;
};
