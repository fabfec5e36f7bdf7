#include "pages/store/order_payment_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/page_title_bar.h"
#include "controls/pop_guard.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/store/clear_layout.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/payment_amounts.h"
#include "pages/store/payment_web_page.h"
#include "pages/store/qr_payment_dialog.h"
#include "pages/store/warning_confirm_dialog.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

namespace {

QString colour(quint32 rgba) { return QColor::fromRgba(rgba).name(); }

QLabel* styledLabel(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style);
  return label;
}

QWidget* instructions(QWidget* parent) {
  auto* box = new QFrame(parent);
  auto* layout = new QVBoxLayout(box);
  QLabel* heading =
      textLabel([] { return QStringLiteral("ⓘ ") + appMessages().paymentInstructions(); }, box);
  heading->setStyleSheet(QStringLiteral("font-weight:bold"));
  layout->addWidget(heading);
  for (const UiText& line :
       {UiText(&AppMessages::paymentInstructions1), UiText(&AppMessages::paymentInstructions2),
        UiText(&AppMessages::paymentInstructions3)}) {
    auto* label = textLabel(line, box);
    label->setWordWrap(true);
    label->setEnabled(false);
    layout->addWidget(label);
  }
  return box;
}

QString statusColour(const ColorScheme& scheme, qint64 status) {
  switch (status) {
    case 0:
      return colour(scheme.primary);
    case 2:
      return colour(scheme.error);
    case 3:
      return colour(scheme.tertiary);
    default:
      return colour(scheme.onPrimaryContainer);
  }
}

}  // namespace

OrderPaymentOrder paymentOrderOf(const Order& order) {
  return {order.tradeNo, std::nullopt, order.totalAmount + order.discountAmount.value_or(0),
          order.totalAmount};
}

OrderPaymentPage::OrderPaymentPage(PageContext& context, OrderPaymentOrder order, Opener opener,
                                   QWidget* parent)
    : QWidget(parent), context_(context), opener_(std::move(opener)) {
  payment_ = new OrderPayment(context.panel, context.container, *this, std::move(order), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new PageTitleBar(&AppMessages::orderPayment, true, this);
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("refresh"));
  bindToolTip(*refresh_, &AppMessages::refresh);
  bar->setActions({refresh_});
  layout->addWidget(bar);
  views_ = new QStackedWidget(this);
  auto* loading = new QLabel(QStringLiteral("…"), views_);
  loading->setAlignment(Qt::AlignCenter);
  views_->addWidget(loading);
  auto* errorView = new QWidget(views_);
  auto* errorLayout = new QVBoxLayout(errorView);
  error_ = new QLabel(errorView);
  error_->setObjectName(QStringLiteral("error"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  auto* retry = textButton(&AppMessages::retry, errorView);
  retry->setObjectName(QStringLiteral("retry"));
  errorLayout->addStretch();
  errorLayout->addWidget(error_);
  errorLayout->addWidget(retry, 0, Qt::AlignCenter);
  errorLayout->addStretch();
  views_->addWidget(errorView);
  auto* scroll = new QScrollArea(views_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* bodyLayout = new QVBoxLayout(body);
  auto* cardBox = new QFrame(body);
  cardBox->setObjectName(QStringLiteral("orderCard"));
  card_ = new QGridLayout(cardBox);
  bodyLayout->addWidget(cardBox);
  QLabel* methodsTitle = textLabel(&AppMessages::selectPaymentMethod, body);
  methodsTitle->setStyleSheet(QStringLiteral("font-weight:bold"));
  bodyLayout->addWidget(methodsTitle);
  methods_ = new QVBoxLayout;
  bodyLayout->addLayout(methods_);
  payNow_ = new QPushButton(body);
  payNow_->setObjectName(QStringLiteral("payNow"));
  payNow_->setMinimumHeight(48);
  bodyLayout->addWidget(payNow_);
  bodyLayout->addWidget(instructions(body));
  bodyLayout->addStretch();
  scroll->setWidget(body);
  views_->addWidget(scroll);
  layout->addWidget(views_, 1);

  connect(refresh_, &QToolButton::clicked, this, [this] { payment_->refresh(); });
  connect(retry, &QPushButton::clicked, this, [this] { payment_->retry(); });
  connect(payNow_, &QPushButton::clicked, this, [this] { payment_->payOrder(); });
  connect(payment_, &OrderPayment::changed, this, &OrderPaymentPage::showState);
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { showState(); });
  new PopGuard(this, [this]() -> QCoro::Task<bool> {
    if (views_->currentIndex() != 2) co_return !payment_->isPaying();
    co_return co_await payment_->canLeave();
  });
  // The order card and the methods are made in the look and language of the moment.
  followLook(*this, [this](const Look&) { showState(); });
  payment_->start();
}

void OrderPaymentPage::showState() {
  const QString symbol = context_.container.read(currencySymbolProvider);
  refresh_->setText(payment_->isRefreshing() ? QStringLiteral("…") : QStringLiteral("⟳"));
  refresh_->setEnabled(!payment_->isRefreshing());
  if (payment_->isLoading()) {
    views_->setCurrentIndex(0);
    return;
  }
  if (payment_->errorText()) {
    error_->setText(*payment_->errorText());
    views_->setCurrentIndex(1);
    return;
  }
  showCard(symbol);
  showMethods(symbol);
  const AppMessages& m = appMessages();
  const bool none = payment_->paymentMethods().isEmpty();
  payNow_->setText(none ? m.noPaymentMethod()
                        : m.immediatelyPay() + QStringLiteral(" ") +
                              formatOrderAmount(payment_->amountToPay(), symbol));
  payNow_->setEnabled(payment_->canPay());
  views_->setCurrentIndex(2);
}

void OrderPaymentPage::showCard(const QString& symbol) {
  clearLayout(*card_);
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  const OrderPaymentOrder& order = payment_->order();
  const auto& detail = payment_->orderDetail();
  QWidget* box = card_->parentWidget();
  box->setStyleSheet(QStringLiteral("QFrame#orderCard{background:%1;border-radius:12px}")
                         .arg(colour(scheme.primaryContainer)));
  int row = 0;
  const auto add = [&](const QString& label, const QString& value, const QString& style) {
    card_->addWidget(new QLabel(label, box), row, 0);
    auto* shown = styledLabel(value, style, box);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    card_->addWidget(shown, row++, 1);
  };
  const QString bold = QStringLiteral("font-weight:bold");
  const QString deduction = bold + QStringLiteral(";color:") + colour(scheme.tertiary);
  card_->addWidget(styledLabel(m.orderInfo(), bold, box), row++, 0, 1, 2);
  add(m.tradeNo(), order.tradeNo, bold);
  if (order.appliedCouponCode) add(m.couponCode(), *order.appliedCouponCode, bold);
  add(m.originalPrice(), formatOrderAmount(order.originalAmount, symbol),
      order.originalAmount == order.amountDue
          ? bold
          : QStringLiteral("text-decoration:line-through;color:") + colour(scheme.outline));
  if (detail) {
    const QString minus = QStringLiteral("-");
    if (detail->surplusAmount.value_or(0) > 0)
      add(m.oldPlanDeduction() + QStringLiteral(":"),
          minus + formatOrderAmount(detail->surplusAmount, symbol), deduction);
    if (detail->discountAmount.value_or(0) > 0)
      add(m.couponDeduction(), minus + formatOrderAmount(detail->discountAmount, symbol),
          deduction);
    if (detail->balanceAmount.value_or(0) > 0)
      add(m.balanceDeduction(), minus + formatOrderAmount(detail->balanceAmount, symbol),
          deduction);
    if (detail->handlingAmount.value_or(0) > 0)
      add(m.handlingAmount(),
          QStringLiteral("+") + formatOrderAmount(detail->handlingAmount, symbol),
          QStringLiteral("color:") + colour(scheme.error));
  }
  if (showsAmountToPay(order.originalAmount, order.amountDue, detail))
    add(m.amountToPay() + QStringLiteral(":"), formatOrderAmount(payment_->amountToPay(), symbol),
        bold + QStringLiteral(";color:") + colour(scheme.primary));
  if (detail)
    add(m.status(), orderStatusLabel(detail->status),
        QStringLiteral("color:") + statusColour(scheme, detail->status));
}

void OrderPaymentPage::showMethods(const QString& symbol) {
  clearLayout(*methods_);
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  if (payment_->paymentMethods().isEmpty()) {
    methods_->addWidget(styledLabel(QStringLiteral("ⓘ ") + m.noPaymentMethod(),
                                    QStringLiteral("color:%1;background:%2;padding:12px")
                                        .arg(colour(scheme.error), colour(scheme.errorContainer)),
                                    this));
    return;
  }
  const auto& selected = payment_->selectedMethod();
  for (const PaymentMethod& method : payment_->paymentMethods()) {
    QString text = method.name;
    if (method.handlingFeeFixed || method.handlingFeePercent)
      text += QStringLiteral("\n") + handlingFeeText(method, symbol);
    const bool isSelected = selected && selected->id == method.id;
    auto* tile = new QPushButton((isSelected ? QStringLiteral("✓ ") : QString()) + text, this);
    tile->setObjectName(QStringLiteral("method%1").arg(method.id));
    tile->setMinimumHeight(56);
    // Its own fill and text over the app's filled button: the selected tile a primary border
    // and tint, the others a faint outline.
    QColor tint = QColor::fromRgba(scheme.primary);
    tint.setAlpha(isSelected ? 31 : 0);
    QColor hover = QColor::fromRgba(scheme.primary);
    hover.setAlpha(isSelected ? 46 : 15);
    tile->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:%3px solid %4;border-radius:12px;"
                       "text-align:left;padding:8px}QPushButton:hover{background:%5}")
            .arg(tint.name(QColor::HexArgb), colour(scheme.onSurface), isSelected ? "2" : "1",
                 colour(isSelected ? scheme.primary : scheme.outlineVariant),
                 hover.name(QColor::HexArgb)));
    connect(tile, &QPushButton::clicked, this, [this, method] { payment_->select(method); });
    methods_->addWidget(tile);
  }
}

void OrderPaymentPage::showBar(const QString& text, BarTone, std::chrono::milliseconds) {
  context_.overlay.showMessage(text, &context_.overlay);
}

QCoro::Task<std::optional<bool>> OrderPaymentPage::confirmPlanChange(QString description) {
  return context_.overlay.showDialog<bool>(WarningConfirmDialog::changePlan(description), this);
}

QCoro::Task<std::optional<bool>> OrderPaymentPage::confirmCancelOrder() {
  return context_.overlay.showDialog<bool>(WarningConfirmDialog::cancelOrder(), this);
}

QCoro::Task<bool> OrderPaymentPage::openExternally(QUrl url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) co_return false;
  co_return opener_(url);
}

QCoro::Task<std::optional<bool>> OrderPaymentPage::openPaymentWebPage(QString url) {
  OverlayHost* overlay = &context_.overlay;
  QPointer<OrderPaymentPage> self = this;
  auto* page = new PaymentWebPage(
      url,
      [overlay, self]() -> QCoro::Task<std::optional<LeaveAction>> {
        const std::optional<int> action =
            co_await overlay->showDialog<int>(new PaymentConfirmDialog, self.data());
        if (!action) co_return std::nullopt;
        co_return LeaveAction(*action);
      },
      opener_);
  return context_.navigator.push<bool>(page, this);
}

void OrderPaymentPage::showPaymentDialog(bool scanToPay, std::optional<QString> code) {
  QPointer<OrderPayment> payment = payment_;
  OverlayHost* overlay = &context_.overlay;
  QPointer<OrderPaymentPage> self = this;
  QrPaymentDialog::Callbacks callbacks;
  callbacks.onPaid = [payment] {
    if (payment) payment->completePurchase();
  };
  callbacks.onCancel = [payment]() -> QCoro::Task<bool> {
    if (!payment) co_return false;
    co_return co_await payment->cancelCurrentOrder();
  };
  callbacks.onCheckStatus = [payment](QString, bool silent) -> QCoro::Task<qint64> {
    if (!payment) co_return -1;
    co_return co_await payment->checkPaymentStatus(silent);
  };
  callbacks.showBar = [overlay](const QString& text) { overlay->showMessage(text, overlay); };
  callbacks.confirmCancel = [overlay, self]() -> QCoro::Task<std::optional<bool>> {
    co_return co_await overlay->showDialog<bool>(WarningConfirmDialog::cancelOrder(), self.data());
  };
  auto* dialog = new QrPaymentDialog(payment_->order().tradeNo, scanToPay, std::move(code),
                                     std::move(callbacks));
  DialogOptions options;
  options.barrierDismissible = false;
  QCoro::Task<std::optional<QVariant>> shown = overlay->openDialog(dialog, this, options);
  Q_UNUSED(shown);
}

void OrderPaymentPage::closePage(bool result) { OverlayRoute::close(this, result); }

void OrderPaymentPage::returnToFirstRoute(std::optional<QString> successText) {
  OverlayHost* overlay = &context_.overlay;
  const QString text = successText.value_or(appMessages().buySuccess());
  context_.navigator.popToFirst(this);
  QTimer::singleShot(500ms, overlay, [overlay, text] { overlay->showMessage(text, overlay); });
}
