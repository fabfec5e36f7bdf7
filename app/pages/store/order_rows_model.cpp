/*
 * Presents the orders of an OrderListState as a flat list without copying them, so reload must
 * follow a change of that state before views see the new rows.
 */
#include "pages/store/order_rows_model.h"

#include "pages/store/order_list_state.h"

OrderRowsModel::OrderRowsModel(const OrderListState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {}

int OrderRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(state_.orders().size());
}

QVariant OrderRowsModel::data(const QModelIndex& index, int role) const {
  // The state can shrink before the next reload; a row past its end then gets an empty value.
  if (role != Qt::DisplayRole || index.row() >= state_.orders().size()) return {};
  return state_.orders()[index.row()].tradeNo;
}

void OrderRowsModel::reload() {
  beginResetModel();
  endResetModel();
}
