/*
 * Lists the user's orders and passes what is clicked on their cards to the OrderListState, the
 * payment page or the clipboard. The state does the loading and cancelling and signals changed, on
 * which showState resets the row model and picks the body's view. The model and the delegate both
 * read the page's own state, so a row number means the same order to them and to the handlers
 * here. Loading starts at the end of the constructor.
 */
#include "pages/store/orders_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListView>
#include <QVBoxLayout>

#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/external_link.h"
#include "controls/look_bindings.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "l10n/message_catalogue.h"
#include "pages/store/order_card_delegate.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/order_rows_model.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

OrdersPage::OrdersPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), state_(context.panel, this) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListView;
  list_->setFrameShape(QFrame::NoFrame);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  rows_ = new OrderRowsModel(state_, this);
  // The delegate gets a function instead of the symbol itself, so it can read the current one
  // whenever it paints.
  auto* delegate = new OrderCardDelegate(
      state_, [this] { return context_.container.read(currencySymbolProvider); }, this);
  list_->setModel(rows_);
  list_->setItemDelegate(delegate);
  // Also the only reload of the page where it opens without a Refresh action.
  new PullToRefresh(*list_, [this] { return state_.loadOrders(); });
  body_ = new StatusBody(list_,
                         new EmptyStateView(&AppMessages::noOrderRecord,
                                            new EmptyIllustration(EmptyIllustration::Kind::data)),
                         this);
  layout->addWidget(body_);

  connect(body_, &StatusBody::retry, this, [this] { state_.loadOrders(); });
  // For a row outside the list, value() gives a default-made order where indexing would be
  // undefined, should the list have changed since the card was painted.
  connect(delegate, &OrderCardDelegate::cancelRequested, this,
          [this](int row) { state_.cancelListedOrder(state_.orders().value(row)); });
  connect(delegate, &OrderCardDelegate::payRequested, this, [this](int row) {
    const QCoro::Task<std::optional<QVariant>> shown = context_.navigator.pushPage(
        new OrderPaymentPage(context_, paymentOrderOf(state_.orders().value(row)),
                             UrlOpener(openWithPlatform)),
        this);
    // Nothing here waits for the payment page's result. The pushed page goes on after the task is
    // dropped.
    Q_UNUSED(shown);
  });
  connect(delegate, &OrderCardDelegate::tradeNoClicked, this, [this](int row) {
    QGuiApplication::clipboard()->setText(state_.orders().value(row).tradeNo);
    context_.overlay.showPageMessage(this, pageMessage(appMessages().copyTradeNo(), 1s));
  });
  connect(&state_, &OrderListState::message, this, [this](const QString& text) {
    context_.overlay.showPageMessage(this, pageMessage(text, 4s));
  });
  connect(&state_, &OrderListState::changed, this, &OrdersPage::showState);
  // A repaint is enough, as the symbol appears only in what the delegate paints and the rows stay
  // the same.
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { list_->viewport()->update(); });
  state_.loadOrders();
}

RefreshAction* OrdersPage::makeRefreshAction() {
  auto* action = new RefreshAction;
  connect(action, &RefreshAction::triggered, this, [this] { state_.refreshOrdersSheet(); });
  // The action is the context of this connection, so it ends when the action is deleted, even
  // though the state lives on with the page.
  connect(&state_, &OrderListState::changed, action,
          [this, action] { action->setRefreshing(state_.isRefreshing()); });
  return action;
}

// Loading wins over an error, and an error over the list, so orders from an earlier load don't
// show through either.
void OrdersPage::showState() {
  if (state_.isLoading()) {
    body_->showLoading();
  } else if (state_.errorText()) {
    body_->showError(*state_.errorText());
  } else if (state_.orders().isEmpty()) {
    body_->showEmpty();
  } else {
    // Reset before the list comes to the front, so the view doesn't paint with the former number
    // of rows.
    rows_->reload();
    body_->showContent();
  }
}
