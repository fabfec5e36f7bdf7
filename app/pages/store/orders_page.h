#pragma once

#include <QWidget>

#include "pages/store/order_list_state.h"

struct PageContext;
class OrderRowsModel;
class QListView;
class RefreshAction;
class StatusBody;

// The user's orders, newest as the panel lists them; an order waiting for payment can be
// cancelled.
class OrdersPage : public QWidget {
  Q_OBJECT

 public:
  OrdersPage(PageContext& context, QWidget* parent = nullptr);

  OrderListState& state() { return state_; }
  // The side page's Refresh action over this list (the account menu's opening has one).
  RefreshAction* makeRefreshAction();

 private:
  void showState();

  PageContext& context_;
  OrderListState state_;
  OrderRowsModel* rows_;
  StatusBody* body_;
  QListView* list_;
};
