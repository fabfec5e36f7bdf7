/*
 * Serves rows out of a private copy of the store, replaced as a whole by setStore(); the row texts
 * come from the card delegate, so both agree.
 */
#include "pages/profiles/landing_proxy_list_model.h"

#include "pages/profiles/landing_proxy_card_delegate.h"

void LandingProxyListModel::setStore(const LandingProxyStore& store) {
  // A full reset: indexes taken earlier must not be used afterwards.
  beginResetModel();
  store_ = store;
  endResetModel();
}

int LandingProxyListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children of their own.
  return parent.isValid() ? 0 : int(store_.items.size());
}

QVariant LandingProxyListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= store_.items.size()) return {};
  const LandingProxy& proxy = store_.items.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return LandingProxyCardDelegate::titleOf(proxy);
    case LandingProxyCardDelegate::EntryRole:
      return QVariant::fromValue(proxy);
    case LandingProxyCardDelegate::InUseRole:
      return store_.isActive(proxy);
    default:
      return {};
  }
}
