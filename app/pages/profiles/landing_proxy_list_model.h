/*
 * Holds a copy of the store, so later changes to the caller's store show only after another
 * setStore().
 */
#pragma once

#include <QAbstractListModel>

#include "profiles/landing_proxy_store.h"

// The chain proxies of the page's store as rows.
class LandingProxyListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void setStore(const LandingProxyStore& store);
  // row must be from 0 to rowCount() - 1.
  const LandingProxy& entry(int row) const { return store_.items.at(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  LandingProxyStore store_;
};
