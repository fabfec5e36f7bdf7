#include "pages/store/qr_payment_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/store/qr_code_image.h"

namespace {

QLabel* boldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

QrPaymentDialog::QrPaymentDialog(QString tradeNo, bool showQrCode, std::optional<QString> qrData,
                                 Callbacks callbacks, std::chrono::milliseconds tick,
                                 QWidget* parent)
    : DialogSurface(parent),
      tradeNo_(std::move(tradeNo)),
      showQrCode_(showQrCode),
      callbacks_(std::move(callbacks)) {
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  setMaximumSize(showQrCode ? QSize(360, 600) : QSize(400, 500));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->addWidget(boldLabel(showQrCode ? m.scanCodeToPay() : m.paymentConfirmTitle(), this));
  if (showQrCode && qrData) {
    auto* code = new QLabel(this);
    code->setObjectName(QStringLiteral("qrCode"));
    code->setFixedSize(220, 220);
    code->setAlignment(Qt::AlignCenter);
    const bool dark = scheme.brightness == Brightness::dark;
    const auto image =
        qrCodeImage(*qrData, 204, dark ? QColor::fromRgba(scheme.onSurface) : QColor(Qt::black),
                    dark ? QColor::fromRgba(scheme.surface) : QColor(Qt::white));
    if (image)
      code->setPixmap(QPixmap::fromImage(*image));
    else
      code->setText(QStringLiteral("⚠\n") + m.qrCodeGenerationFailed());
    layout->addWidget(code, 0, Qt::AlignCenter);
  } else {
    auto* notice = textLabel(&AppMessages::paymentConfirmDescription, this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    layout->addWidget(notice);
  }
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  layout->addWidget(status_);
  auto* row = new QHBoxLayout;
  thinkAgain_ = textButton(&AppMessages::thinkAgain, this);
  thinkAgain_->setObjectName(QStringLiteral("thinkAgain"));
  paid_ = new QPushButton(this);
  paid_->setObjectName(QStringLiteral("iHavePaid"));
  paid_->setDefault(true);
  row->addWidget(thinkAgain_, 1);
  row->addWidget(paid_, 1);
  layout->addLayout(row);
  countdownTimer_.setInterval(tick);
  connect(&countdownTimer_, &QTimer::timeout, this, &QrPaymentDialog::tick);
  connect(paid_, &QPushButton::clicked, this, [this] { onPaidPressed(); });
  connect(thinkAgain_, &QPushButton::clicked, this, [this] { onThinkAgainPressed(); });
  showState();
}

void QrPaymentDialog::showEvent(QShowEvent* event) {
  DialogSurface::showEvent(event);
  if (OverlayRoute* route = OverlayRoute::enclosing(this); route && !watchingRoute_) {
    watchingRoute_ = true;
    connect(route, &OverlayRoute::closed, this, [this] {
      disposed_ = true;
      countdownTimer_.stop();
    });
  }
}

void QrPaymentDialog::showState() {
  const AppMessages& m = appMessages();
  if (checking_)
    status_->setText(m.checkpaymentstatus());
  else if (statusMessage_)
    status_->setText(*statusMessage_);
  else
    status_->setText(showQrCode_ ? m.scancodetopay() : QString());
  status_->setVisible(!status_->text().isEmpty());
  thinkAgain_->setEnabled(!checking_);
  paid_->setText(countdown_ <= 0 ? m.iHavePaid() : m.iHavePaidCountdown(countdown_));
  paid_->setEnabled(countdown_ <= 0 && !checking_);
}

void QrPaymentDialog::startPaidCountdown() {
  if (countdownStarted_) return;
  countdownStarted_ = true;
  countdown_ = 10;
  countdownTimer_.start();
}

void QrPaymentDialog::tick() {
  if (disposed_ || countdown_ <= 0) return;
  if (--countdown_ <= 0) countdownTimer_.stop();
  showState();
}

void QrPaymentDialog::closeSelf() {
  disposed_ = true;
  countdownTimer_.stop();
  OverlayRoute::close(this, QVariant());
}

QCoro::Task<> QrPaymentDialog::onPaidPressed() {
  QPointer<QrPaymentDialog> self = this;
  if (disposed_) co_return;
  startPaidCountdown();
  checking_ = true;
  showState();
  const auto check = callbacks_.onCheckStatus;
  const qint64 status = co_await check(tradeNo_, true);
  if (!self || disposed_) co_return;
  checking_ = false;
  showState();
  const AppMessages& m = appMessages();
  const Callbacks callbacks = callbacks_;
  switch (status) {
    case 1:
    case 3:
      closeSelf();
      callbacks.onPaid();
      break;
    case 0:
      statusMessage_ = m.orderPaidWaiting();
      showState();
      break;
    case 2:
      callbacks.showBar(m.orderCanceled());
      closeSelf();
      break;
    case 4:
      callbacks.showBar(m.orderDeduction());
      break;
    default:
      callbacks.showBar(m.orderStatusUpdated());
      break;
  }
}

QCoro::Task<> QrPaymentDialog::onThinkAgainPressed() {
  if (checking_ || disposed_) co_return;
  QPointer<QrPaymentDialog> self = this;
  checking_ = true;
  showState();
  const auto check = callbacks_.onCheckStatus;
  const qint64 status = co_await check(tradeNo_, true);
  if (!self || disposed_) co_return;
  checking_ = false;
  showState();
  const Callbacks callbacks = callbacks_;
  if (status == 1 || status == 3) {
    closeSelf();
    callbacks.onPaid();
    co_return;
  }
  const std::optional<bool> cancel = co_await callbacks.confirmCancel();
  if (!self || disposed_ || cancel != true) co_return;
  closeSelf();
  co_await callbacks.onCancel();
}
