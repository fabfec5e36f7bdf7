#pragma once

#include <QAbstractListModel>

class OrderListState;

// One row per order of the state; the delegate paints the order itself.
class OrderRowsModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit OrderRowsModel(const OrderListState& state, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void reload();

 private:
  const OrderListState& state_;
};
