#pragma once

#include <QStyledItemDelegate>
#include <functional>

// The row of a multi-select list, painted for each index of a list view: the title (the model's
// display text, in the view's font) on the app's filled card with radius 18, shown selected
// while the index's check state is checked, and a round SelectionCheckbox at its end showing
// that state. A tap on the checkbox hands the index and the other value to onCheckboxChanged, a
// tap elsewhere on the card the index to onTap. A cut title shows whole as the row's tooltip.
class SelectableListTile : public QStyledItemDelegate {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void(const QModelIndex& index, bool selected)> onCheckboxChanged;
    std::function<void(const QModelIndex& index)> onTap;
  };

  explicit SelectableListTile(Actions actions, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Within a row's rectangle: its card, its checkbox and its title.
  static QRect cardRect(const QRect& row);
  static QRect checkboxRect(const QRect& row);
  static QRect titleRect(const QRect& row);
  static bool isSelected(const QModelIndex& index);

 private:
  Actions actions_;
};
