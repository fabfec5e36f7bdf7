/*
 * Shows one order for payment and acts as the screen an OrderPayment talks to. Clicks go to the
 * OrderPayment, and its changed signal comes back to showState, which picks loading, error or
 * content and refills the card, the method tiles and the pay button from its current values. A new
 * currency symbol or a new look runs the same rebuild. Questions, messages and further pages go
 * through the context's overlay and navigator; since these can still call back after the page has
 * gone, the callbacks handed to them hold it by QPointer.
 */
#include "pages/store/order_payment_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/clear_layout.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/pop_guard.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "controls/web_engine_loader.h"
#include "controls/web_picture_loader.h"
#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/label_value_rows.h"
#include "pages/store/notice_box.h"
#include "pages/store/payment_amounts.h"
#include "pages/store/payment_method_tile.h"
#include "pages/store/payment_web_page.h"
#include "pages/store/qr_payment_dialog.h"
#include "pages/store/scroll_column.h"
#include "pages/store/store_icons.h"
#include "pages/store/warning_confirm_dialog.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

namespace {

constexpr int kColumnWidth = 720;

// The payment instructions: a muted box with its heading and three lines.
QWidget* instructions() {
  auto* box = new NoticeBox(
      store_icons::info, {&ColorScheme::surfaceContainerHighest, &ColorScheme::onSurfaceVariant});
  box->setObjectName(QStringLiteral("paymentInstructions"));
  box->bindText([] {
    const AppMessages& m = appMessages();
    return QStringLiteral("<b>%1</b><br>%2<br>%3<br>%4")
        .arg(m.paymentInstructions().toHtmlEscaped(), m.paymentInstructions1().toHtmlEscaped(),
             m.paymentInstructions2().toHtmlEscaped(), m.paymentInstructions3().toHtmlEscaped());
  });
  return box;
}

// The status colours of the order card, on a pill of the surface so that they read on the card's
// fill.
QColor statusColour(const Look& look, qint64 status) {
  // A status without a colour of its own falls to onSurface, so an unknown number still reads on
  // the pill.
  switch (status) {
    case 0:
      return look.color(&ColorScheme::primary);
    case 2:
      return look.color(&ColorScheme::error);
    case 3:
      return look.color(&ColorScheme::tertiary);
    default:
      return look.color(&ColorScheme::onSurface);
  }
}

}  // namespace

// The total already has the discount taken off: a total of 900 with a discount of 100 gives 1000
// as the original and 900 as due. Without a discount both amounts are equal, and showCard then
// shows the original price in plain bold.
OrderPaymentOrder paymentOrderOf(const Order& order) {
  return {order.tradeNo, std::nullopt, order.totalAmount + order.discountAmount.value_or(0),
          order.totalAmount};
}

OrderPaymentPage::OrderPaymentPage(PageContext& context, OrderPaymentOrder order, Opener opener,
                                   QWidget* parent)
    : QWidget(parent),
      context_(context),
      opener_(std::move(opener)),
      pictures_(new WebPictureLoader(this)) {
  // The page passes itself as the OrderPaymentView. That base is private, so the conversion works
  // only inside the class and other code can't call the view's methods through the page.
  payment_ = new OrderPayment(context.panel, context.container, *this, std::move(order), this);
  auto* column = new QWidget;
  auto* bodyLayout = new QVBoxLayout(column);
  bodyLayout->setContentsMargins(16, 8, 16, 16);
  bodyLayout->setSpacing(12);
  // The order card is the one card of the app on the primary colour, which follows the
  // scheme's brightness (the primary container keeps the seed colour in the content variant).
  auto* cardBox = new QFrame(column);
  cardBox->setObjectName(QStringLiteral("orderCard"));
  bindStyleSheet(*cardBox, QStringLiteral("#orderCard { background: {primary}; "
                                          "border-radius: 16px; }"
                                          "#orderCard QLabel { background: transparent; }"));
  // Fills cardBox with rows that showCard clears and adds again, while the frame and its style
  // stay. As a member it is destroyed before QWidget's destructor deletes the child widgets.
  card_ = std::make_unique<LabelValueRows>(*cardBox);
  bodyLayout->addWidget(cardBox);
  auto* methodsTitle = textLabel(&AppMessages::selectPaymentMethod, column);
  bindFont(*methodsTitle, TextRole::titleMedium, QFont::Bold);
  bodyLayout->addSpacing(4);
  bodyLayout->addWidget(methodsTitle);
  // A layout of its own, so that showMethods can empty and refill it without touching the title
  // above or the button below.
  methods_ = new QVBoxLayout;
  methods_->setSpacing(8);
  bodyLayout->addLayout(methods_);
  payNow_ = new QPushButton(column);
  payNow_->setObjectName(QStringLiteral("payNow"));
  payNow_->setFixedHeight(50);
  bindFont(*payNow_, TextRole::titleMedium, QFont::Bold);
  bodyLayout->addSpacing(4);
  bodyLayout->addWidget(payNow_);
  bodyLayout->addWidget(instructions());
  bodyLayout->addStretch();
  // Kept as a member because the pop guard compares it with the body's current widget to tell
  // whether the order is on show.
  loaded_ = makeScrollColumn(column, kColumnWidth);
  // The blank second widget is the empty state, which showState never asks for: an order without
  // payment methods still shows its card.
  body_ = new StatusBody(loaded_, new QWidget);
  auto* scaffold = new PageScaffold(&AppMessages::orderPayment, body_, true, this);
  refresh_ = new RefreshAction;
  scaffold->setActions({refresh_});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  connect(refresh_, &RefreshAction::triggered, this, [this] { payment_->refresh(); });
  connect(body_, &StatusBody::retry, this, [this] { payment_->retry(); });
  connect(payNow_, &QPushButton::clicked, this, [this] { payment_->payOrder(); });
  connect(payment_, &OrderPayment::changed, this, &OrderPaymentPage::showState);
  // The symbol is part of the amounts' text, so a new one means a rebuild. The arguments are
  // ignored because showState reads the provider itself.
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { showState(); });
  new PopGuard(this, [this]() -> QCoro::Task<bool> {
    // While loading or an error is in front, the user sees no order to be asked about, so leaving
    // depends only on no payment being under way. With the content in front canLeave decides, and
    // it is awaited because it may have to ask first.
    if (body_->currentWidget() != loaded_) co_return !payment_->isPaying();
    co_return co_await payment_->canLeave();
  });
  // The order card and the methods are made in the look and language of the moment.
  followLook(*this, [this](const Look&) { showState(); });
  // Started last, so that a change signalled during the start finds the widgets made and the
  // connections in place.
  payment_->start();
}

// Defined here because the header only declares LabelValueRows, and the unique_ptr needs the
// complete type to delete it.
OrderPaymentPage::~OrderPaymentPage() = default;

void OrderPaymentPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown again (another tab or page was in front): the order may have been paid elsewhere.
  if (shownOnce_) payment_->refreshOrderDetail();
  // Set after the check, so the first showing leaves the loading to start() and doesn't ask for
  // the detail a second time.
  shownOnce_ = true;
}

// Builds from the present values without comparing them with the former ones, so it may be called
// at any time after construction. Loading is tested before the error, so a retry covers an error
// text that is still set. Both early returns leave the old card and tiles untouched behind the
// body's other view.
void OrderPaymentPage::showState() {
  const QString symbol = context_.container.read(currencySymbolProvider);
  // Set ahead of the early returns, so the action also follows a refresh while loading or an error
  // is shown.
  refresh_->setRefreshing(payment_->isRefreshing());
  if (payment_->isLoading()) {
    body_->showLoading();
    return;
  }
  if (payment_->errorText()) {
    body_->showError(*payment_->errorText());
    return;
  }
  showCard(symbol);
  showMethods(symbol);
  const AppMessages& m = appMessages();
  const bool none = payment_->paymentMethods().isEmpty();
  // Without methods the button gives that as its text instead of a price. Whether it can be
  // pressed is not derived from the text but left to canPay.
  payNow_->setText(none ? m.noPaymentMethod()
                        : m.immediatelyPay() + QStringLiteral(" ") +
                              formatOrderAmount(payment_->amountToPay(), symbol));
  payNow_->setEnabled(payment_->canPay());
  // Brought to the front last, when the card, tiles and button are already filled.
  body_->showContent();
}

// Refills the card from two sources: the order the page was opened with, which is there from the
// start, and the detail, which may be absent. Without the detail the deduction, fee and status
// rows are left out and the rest still stands.
void OrderPaymentPage::showCard(const QString& symbol) {
  const AppMessages& m = appMessages();
  const Look look = lookOf(*this);
  const OrderPaymentOrder& order = payment_->order();
  const auto& detail = payment_->orderDetail();
  const QColor text = look.color(&ColorScheme::onPrimary);
  const QColor muted = look.color(&ColorScheme::onPrimary, 190);
  const ValueStyle bold{text, TextRole::bodyMedium, QFont::Bold};
  const QColor pill = look.color(&ColorScheme::surface);
  const ValueStyle deduction{look.color(&ColorScheme::tertiary), TextRole::bodySmall, QFont::Bold,
                             false, pill};
  const auto add = [&](const QString& label, const QString& value, const ValueStyle& style) {
    return card_->add(label, value, style, muted);
  };
  card_->clear();
  card_->addHeading(m.orderInfo(), {text, TextRole::titleMedium, QFont::Bold});
  add(m.tradeNo(), order.tradeNo, bold);
  if (order.appliedCouponCode) add(m.couponCode(), *order.appliedCouponCode, bold);
  // The original price is bold while it is also the sum due. With 1000 against 900 it turns muted,
  // and the emphasis moves to the amount row below the divider, which showsAmountToPay then asks
  // for.
  add(m.originalPrice(), formatOrderAmount(order.originalAmount, symbol),
      order.originalAmount == order.amountDue
          ? bold
          : ValueStyle{muted, TextRole::bodyMedium, QFont::Normal, true});
  if (detail) {
    const QString minus = QStringLiteral("-");
    // A missing amount counts as 0, so null and 0 both leave the row out. The amounts arrive
    // positive and the minus is put before the formatted text: 500 cents reads as a minus, the
    // symbol and 5.00.
    if (detail->surplusAmount.value_or(0) > 0)
      add(m.oldPlanDeduction() + QStringLiteral(":"),
          minus + formatOrderAmount(detail->surplusAmount, symbol), deduction);
    if (detail->discountAmount.value_or(0) > 0)
      add(m.couponDeduction(), minus + formatOrderAmount(detail->discountAmount, symbol),
          deduction);
    if (detail->balanceAmount.value_or(0) > 0)
      add(m.balanceDeduction(), minus + formatOrderAmount(detail->balanceAmount, symbol),
          deduction);
    // The fee is the one row here that raises the sum, hence the plus and the error colour instead
    // of the deductions' style.
    if (detail->handlingAmount.value_or(0) > 0)
      add(m.handlingAmount(),
          QStringLiteral("+") + formatOrderAmount(detail->handlingAmount, symbol),
          {look.color(&ColorScheme::error), TextRole::bodySmall, QFont::Bold, false, pill});
  }
  if (showsAmountToPay(order.originalAmount, order.amountDue, detail)) {
    card_->addDivider(look.color(&ColorScheme::onPrimary, 40));
    // Goes past the add helper, which would mute the label: in this row the label has the full
    // text colour too.
    card_->add(m.amountToPay() + QStringLiteral(":"),
               formatOrderAmount(payment_->amountToPay(), symbol),
               {text, TextRole::titleLarge, QFont::ExtraBold}, text);
  }
  if (detail)
    add(m.status(), orderStatusLabel(detail->status),
        {statusColour(look, detail->status), TextRole::bodySmall, QFont::Bold, false, pill});
}

// Makes the tiles anew on every rebuild, so the selection mark and the fee lines need no updating
// in place. The picture loader belongs to the page and outlives them.
void OrderPaymentPage::showMethods(const QString& symbol) {
  // Emptied before the early return as well, because the notice and the tiles share this layout
  // and must not pile up over rebuilds.
  clearLayout(*methods_);
  if (payment_->paymentMethods().isEmpty()) {
    auto* none =
        new NoticeBox(store_icons::info, {&ColorScheme::errorContainer, &ColorScheme::error});
    none->setObjectName(QStringLiteral("noPaymentMethod"));
    none->bindText(&AppMessages::noPaymentMethod);
    methods_->addWidget(none);
    return;
  }
  // Empty while nothing is chosen, and then no tile is marked. The ids are compared, so the match
  // still holds after the methods were loaded again as new records.
  const auto& selected = payment_->selectedMethod();
  for (const PaymentMethod& method : payment_->paymentMethods()) {
    PaymentMethodTile::Face face;
    face.name = method.name;
    // With neither fee field the line stays empty and the tile makes no label for it. A fee of "0"
    // still gets a line, which reads "Not available".
    if (method.handlingFeeFixed || method.handlingFeePercent)
      face.feeLine = handlingFeeText(method, symbol);
    face.selected = selected && selected->id == method.id;
    face.icon = method.icon.value_or(QString());
    auto* tile = new PaymentMethodTile(face, *pictures_);
    tile->setObjectName(QStringLiteral("method%1").arg(method.id));
    // The method is captured by value, so a later click doesn't depend on the list this loop runs
    // over.
    connect(tile, &QPushButton::clicked, this, [this, method] { payment_->select(method); });
    methods_->addWidget(tile);
  }
}

void OrderPaymentPage::showBar(const QString& text, MessageTone tone,
                               std::chrono::milliseconds duration) {
  context_.overlay.showPageMessage(this, pageMessage(text, duration, tone));
}

// Not a coroutine itself: the dialog is made from the description before this returns, and the
// caller awaits the overlay's task directly. An empty result means that no answer was given.
QCoro::Task<std::optional<bool>> OrderPaymentPage::confirmPlanChange(QString description) {
  return context_.overlay.showDialog<bool>(WarningConfirmDialog::changePlan(description), this);
}

QCoro::Task<std::optional<bool>> OrderPaymentPage::confirmCancelOrder() {
  return context_.overlay.showDialog<bool>(WarningConfirmDialog::cancelOrder(), this);
}

// Only http and https reach the opener. Another scheme, or a URL without one, gives false just as
// a failed opening does, so the caller has one failure to handle.
QCoro::Task<bool> OrderPaymentPage::openExternally(QUrl url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) co_return false;
  co_return opener_(url);
}

bool OrderPaymentPage::showsWebPages() { return WebEngineLoader::instance().showsWebPages(); }

// The question on leaving is asked long after this method has returned, so its lambda takes the
// overlay and a guarded pointer to the page instead of this.
QCoro::Task<std::optional<bool>> OrderPaymentPage::openPaymentWebPage(QString url) {
  OverlayHost* overlay = &context_.overlay;
  QPointer<OrderPaymentPage> self = this;
  auto* page = new PaymentWebPage(
      url,
      [overlay, self]() -> QCoro::Task<std::optional<LeaveAction>> {
        // The dialog closes with the enum's int, which is cast back here: 1 becomes
        // LeaveAction::leave. A dialog closed without an answer stays nullopt and is not turned
        // into LeaveAction::cancel.
        const std::optional<int> action =
            co_await overlay->showDialog<int>(new PaymentConfirmDialog, self.data());
        if (!action) co_return std::nullopt;
        co_return LeaveAction(*action);
      },
      opener_);
  return context_.navigator.push<bool>(page, this);
}

// The dialog lies in the overlay and reports through callbacks, which may run when the page and
// its OrderPayment are gone. They check the guarded payment first and then do nothing, or answer
// that nothing was cancelled or no status is known.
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
  // The trade number is ignored, as the OrderPayment checks the order it was made for.
  callbacks.onCheckStatus = [payment](QString, bool silent) -> QCoro::Task<qint64> {
    // Not 0, which is one of the statuses an order can have.
    if (!payment) co_return -1;
    co_return co_await payment->checkPaymentStatus(silent);
  };
  callbacks.showBar = [overlay, self](const QString& text) {
    overlay->showPageMessage(self, pageMessage(text, 4s));
  };
  callbacks.confirmCancel = [overlay, self]() -> QCoro::Task<std::optional<bool>> {
    co_return co_await overlay->showDialog<bool>(WarningConfirmDialog::cancelOrder(), self.data());
  };
  auto* dialog = new QrPaymentDialog(payment_->order().tradeNo, scanToPay, std::move(code),
                                     std::move(callbacks));
  DialogOptions options;
  // A click beside the dialog doesn't close it, so a stray one can't end a payment in progress.
  options.barrierDismissible = false;
  // The answers come through the callbacks, so the result is not awaited. A QCoro task runs
  // without being awaited, and dropping it doesn't stop it.
  QCoro::Task<std::optional<QVariant>> shown = overlay->openDialog(dialog, this, options);
  Q_UNUSED(shown);
}

void OrderPaymentPage::closePage(bool result) { OverlayRoute::close(this, result); }

void OrderPaymentPage::returnToFirstRoute(std::optional<QString> successText) {
  // The overlay and the text are taken out before the pop, which may remove this page. The timer's
  // context is the overlay for the same reason: bound to the page, it would be dropped along with
  // it and the message would never appear.
  OverlayHost* overlay = &context_.overlay;
  const QString text = successText.value_or(appMessages().buySuccess());
  context_.navigator.popToFirst(this);
  // The pages are gone by then: the bar lies at the foot of what is shown.
  QTimer::singleShot(500ms, overlay, [overlay, text] {
    overlay->showPageMessage(nullptr, pageMessage(text, 4s, MessageTone::success));
  });
}
