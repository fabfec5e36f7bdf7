#include "pages/store/orders_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/external_link.h"
#include "controls/look_bindings.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/refresh_action.h"
#include "l10n/message_catalogue.h"
#include "pages/store/order_card_delegate.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/order_rows_model.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

OrdersPage::OrdersPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), state_(context.panel, this) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  body_ = new QStackedWidget(this);
  body_->addWidget(new QLabel(QStringLiteral("…"), body_));
  auto* errorView = new QWidget(body_);
  auto* errorLayout = new QVBoxLayout(errorView);
  error_ = new QLabel(errorView);
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  auto* retry = textButton(&AppMessages::retry, errorView);
  errorLayout->addStretch();
  errorLayout->addWidget(error_);
  errorLayout->addSpacing(16);
  errorLayout->addWidget(retry, 0, Qt::AlignCenter);
  errorLayout->addStretch();
  body_->addWidget(errorView);
  auto* empty = textLabel(&AppMessages::noOrderRecord, body_);
  empty->setAlignment(Qt::AlignCenter);
  body_->addWidget(empty);
  list_ = new QListView(body_);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  rows_ = new OrderRowsModel(state_, this);
  auto* delegate = new OrderCardDelegate(
      state_, [this] { return context_.container.read(currencySymbolProvider); }, this);
  list_->setModel(rows_);
  list_->setItemDelegate(delegate);
  body_->addWidget(list_);
  layout->addWidget(body_);

  connect(retry, &QPushButton::clicked, this, [this] { state_.loadOrders(); });
  connect(delegate, &OrderCardDelegate::cancelRequested, this,
          [this](int row) { state_.cancelListedOrder(state_.orders().value(row)); });
  connect(delegate, &OrderCardDelegate::payRequested, this, [this](int row) {
    const QCoro::Task<std::optional<QVariant>> shown = context_.navigator.pushPage(
        new OrderPaymentPage(context_, paymentOrderOf(state_.orders().value(row)),
                             UrlOpener(openWithPlatform)),
        this);
    Q_UNUSED(shown);
  });
  connect(delegate, &OrderCardDelegate::tradeNoClicked, this, [this](int row) {
    QGuiApplication::clipboard()->setText(state_.orders().value(row).tradeNo);
    context_.overlay.showMessage(appMessages().copyTradeNo(), this);
  });
  connect(&state_, &OrderListState::message, this,
          [this](const QString& text) { context_.overlay.showMessage(text, this); });
  connect(&state_, &OrderListState::changed, this, &OrdersPage::showState);
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { list_->viewport()->update(); });
  state_.loadOrders();
}

RefreshAction* OrdersPage::makeRefreshAction() {
  auto* action = new RefreshAction;
  connect(action, &RefreshAction::triggered, this, [this] { state_.refreshOrdersSheet(); });
  connect(&state_, &OrderListState::changed, action,
          [this, action] { action->setRefreshing(state_.isRefreshing()); });
  return action;
}

void OrdersPage::showState() {
  if (state_.isLoading()) {
    body_->setCurrentIndex(0);
  } else if (state_.errorText()) {
    error_->setText(*state_.errorText());
    body_->setCurrentIndex(1);
  } else if (state_.orders().isEmpty()) {
    body_->setCurrentIndex(2);
  } else {
    rows_->reload();
    body_->setCurrentWidget(list_);
  }
}
