#pragma once

#include <QStyledItemDelegate>
#include <functional>

struct Order;
class OrderListState;

// Paints one order card: a band tinted by the status with its icon, the plan and the status chip;
// period and amount, trade number, times and, for an order waiting for payment, the Cancel and
// Pay buttons (Cancel turns a ring while it runs). Clicks on the trade number copy it.
class OrderCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  OrderCardDelegate(const OrderListState& state, std::function<QString()> currencySymbol,
                    QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // Where the Pay and Cancel buttons of an order waiting for payment lie in its item's
  // rectangle, for the view's font.
  static QRect payArea(const Order& order, const QRect& item, const QFont& font);
  static QRect cancelArea(const Order& order, const QRect& item, const QFont& font);

 signals:
  void cancelRequested(int row);
  void payRequested(int row);
  void tradeNoClicked(int row);

 private:
  const OrderListState& state_;
  std::function<QString()> currencySymbol_;
};
