/*
 * Builds the payment dialog and runs one coroutine for each of its two buttons. Both ask
 * onCheckStatus for the order's status while checking_ is set, then close the dialog, report
 * through the callbacks or leave it open. The widgets hold no state of their own: showState()
 * derives them from checking_, countdown_ and statusMessage_, so a change to one of these needs a
 * call to it. disposed_ marks the dialog as closed, and a coroutine tests it after a wait before
 * it touches the dialog again.
 */
#include "pages/store/qr_payment_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/store/notice_box.h"
#include "pages/store/qr_code_image.h"
#include "pages/store/store_icons.h"

QrPaymentDialog::QrPaymentDialog(QString tradeNo, bool showQrCode, std::optional<QString> qrData,
                                 Callbacks callbacks, std::chrono::milliseconds tick,
                                 QWidget* parent)
    : DialogSurface(parent),
      tradeNo_(std::move(tradeNo)),
      showQrCode_(showQrCode),
      callbacks_(std::move(callbacks)) {
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  // The maximum width is also the preferred one, since sizeHint() returns it.
  setMaximumSize(showQrCode ? QSize(360, 600) : QSize(400, 500));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(16);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* icon = new QLabel(this);
  bindIcon(*icon, showQrCode ? store_icons::qrCode : store_icons::payment, &ColorScheme::primary,
           24);
  header->addWidget(icon);
  auto* title = new QLabel(showQrCode ? m.scanCodeToPay() : m.paymentConfirmTitle(), this);
  title->setObjectName(QStringLiteral("title"));
  title->setWordWrap(true);
  bindFont(*title, TextRole::titleLarge, QFont::Bold);
  header->addWidget(title, 1);
  layout->addLayout(header);
  // The code needs both the mode and the data; otherwise the notice takes its place.
  if (showQrCode && qrData) {
    auto* code = new QLabel(this);
    code->setObjectName(QStringLiteral("qrCode"));
    code->setFixedSize(220, 220);
    code->setAlignment(Qt::AlignCenter);
    code->setWordWrap(true);
    const bool dark = scheme.brightness == Brightness::dark;
    // Drawn once, in the colours of this moment. 204 px inside the 220 px label leaves 8 px on
    // each side.
    const auto image =
        qrCodeImage(*qrData, 204, dark ? QColor::fromRgba(scheme.onSurface) : QColor(Qt::black),
                    dark ? QColor::fromRgba(scheme.surface) : QColor(Qt::white));
    if (image)
      code->setPixmap(QPixmap::fromImage(*image));
    else
      code->setText(m.qrCodeGenerationFailed());
    layout->addWidget(code, 0, Qt::AlignCenter);
  } else {
    auto* notice = new NoticeBox(
        store_icons::info, {&ColorScheme::secondaryContainer, &ColorScheme::onSecondaryContainer});
    notice->label()->setObjectName(QStringLiteral("notice"));
    notice->bindText(&AppMessages::paymentConfirmDescription);
    layout->addWidget(notice);
  }
  statusRow_ = new QWidget(this);
  auto* statusLine = new QHBoxLayout(statusRow_);
  statusLine->setContentsMargins(0, 0, 0, 0);
  statusLine->setSpacing(8);
  spinner_ = new CircularProgress(16, 2, statusRow_);
  statusLine->addWidget(spinner_);
  status_ = new QLabel(statusRow_);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  bindFont(*status_, TextRole::bodyMedium);
  bindTextColor(*status_, &ColorScheme::onSurfaceVariant);
  statusLine->addWidget(status_, 1);
  layout->addWidget(statusRow_);
  statusBox_ = new NoticeBox(store_icons::info,
                             {&ColorScheme::tertiaryContainer, &ColorScheme::onTertiaryContainer});
  statusBox_->setObjectName(QStringLiteral("statusMessage"));
  layout->addWidget(statusBox_);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  thinkAgain_ = textButton(&AppMessages::thinkAgain, this);
  thinkAgain_->setObjectName(QStringLiteral("thinkAgain"));
  thinkAgain_->setMinimumHeight(44);
  bindStyleSheet(*thinkAgain_, QStringLiteral("QPushButton { background: transparent; color: "
                                              "{primary}; border: 1px solid {outline}; }"
                                              "QPushButton:disabled { color: {onSurface/97}; "
                                              "border-color: {onSurface/31}; }"));
  paid_ = new QPushButton(this);
  paid_->setObjectName(QStringLiteral("iHavePaid"));
  paid_->setDefault(true);
  paid_->setMinimumHeight(44);
  row->addWidget(thinkAgain_, 1);
  row->addWidget(paid_, 1);
  layout->addLayout(row);
  countdownTimer_.setInterval(tick);
  connect(&countdownTimer_, &QTimer::timeout, this, &QrPaymentDialog::tick);
  // The returned task is dropped: a QCoro task starts at once and runs on without its Task object.
  connect(paid_, &QPushButton::clicked, this, [this] { onPaidPressed(); });
  connect(thinkAgain_, &QPushButton::clicked, this, [this] { onThinkAgainPressed(); });
  showState();
}

// Wrapped labels change height with width, so the height is computed for the very width returned.
QSize QrPaymentDialog::sizeHint() const {
  const int width = maximumWidth();
  return QSize(width,
               hasHeightForWidth() ? heightForWidth(width) : DialogSurface::sizeHint().height());
}

// Looks for the route when shown, as the dialog may not sit in one yet during construction.
// watchingRoute_ keeps a second show from connecting again.
void QrPaymentDialog::showEvent(QShowEvent* event) {
  DialogSurface::showEvent(event);
  if (OverlayRoute* route = OverlayRoute::enclosing(this); route && !watchingRoute_) {
    watchingRoute_ = true;
    // Covers a close that did not come from closeSelf(), so that a pending check finds disposed_
    // set as well.
    connect(route, &OverlayRoute::closed, this, [this] {
      disposed_ = true;
      countdownTimer_.stop();
    });
  }
}

void QrPaymentDialog::showState() {
  const AppMessages& m = appMessages();
  // A check in flight, else the message of the last one in its box, else the QR mode's hint.
  const bool boxed = !checking_ && statusMessage_.has_value();
  status_->setText(checking_ ? m.checkpaymentstatus()
                             : (showQrCode_ && !boxed ? m.scancodetopay() : QString()));
  spinner_->setVisible(checking_);
  // Reads the text set above, so it must come after it; with nothing to say the whole row goes.
  statusRow_->setVisible(!status_->text().isEmpty());
  statusBox_->setText(statusMessage_.value_or(QString()));
  statusBox_->setVisible(boxed);
  thinkAgain_->setEnabled(!checking_);
  paid_->setText(countdown_ <= 0 ? m.iHavePaid() : m.iHavePaidCountdown(countdown_));
  paid_->setEnabled(countdown_ <= 0 && !checking_);
}

// Locks the button for ten ticks, once in the dialog's life, because countdownStarted_ is never
// cleared. The ticks run on during the check: one that takes four of them leaves 6 on the button.
void QrPaymentDialog::startPaidCountdown() {
  if (countdownStarted_) return;
  countdownStarted_ = true;
  countdown_ = 10;
  countdownTimer_.start();
}

// The step from 1 to 0 stops the timer, and showState() then frees the button unless a check is
// still running. The guard keeps the count from going below 0.
void QrPaymentDialog::tick() {
  if (disposed_ || countdown_ <= 0) return;
  if (--countdown_ <= 0) countdownTimer_.stop();
  showState();
}

// Marks the dialog closed before the route reacts. The route gets an empty result, as the outcome
// is told through the callbacks.
void QrPaymentDialog::closeSelf() {
  disposed_ = true;
  countdownTimer_.stop();
  OverlayRoute::close(this, QVariant());
}

QCoro::Task<> QrPaymentDialog::onPaidPressed() {
  // The dialog may be deleted during the wait. The pointer is tested before disposed_, which could
  // not be read from a deleted object.
  QPointer<QrPaymentDialog> self = this;
  if (disposed_) co_return;
  startPaidCountdown();
  checking_ = true;
  showState();
  // Copied into the coroutine frame, so the function outlives the dialog while its answer is
  // pending.
  const auto check = callbacks_.onCheckStatus;
  const qint64 status = co_await check(tradeNo_, true);
  if (!self || disposed_) co_return;
  // Cleared before the switch, so the cases that keep the dialog open leave its buttons usable.
  checking_ = false;
  showState();
  const AppMessages& m = appMessages();
  // A copy, so that onPaid can still be called after closeSelf(), even if closing destroys the
  // dialog.
  const Callbacks callbacks = callbacks_;
  switch (status) {
    case 1:
    case 3:
      closeSelf();
      callbacks.onPaid();
      break;
    // Stays open with the message in the box. It is never cleared, so the box hides during a later
    // check and comes back after it.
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

// Checks first whether the payment has arrived meanwhile, so that a paid order is reported instead
// of being offered for cancelling.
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
  // An empty optional also differs from true, so dismissing the question keeps the dialog open
  // just as a refusal does.
  if (!self || disposed_ || cancel != true) co_return;
  // The dialog closes first; onCancel then runs from the local copy and its bool result is not
  // used.
  closeSelf();
  co_await callbacks.onCancel();
}
