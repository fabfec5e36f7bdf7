#pragma once

#include <QStyledItemDelegate>

// Paints the rows of an editor page as one rounded block (top corners of the first row and
// bottom corners of the last rounded), with the row's title, subtitle and selection mark; a
// click on the mark is reported as markClicked instead of a tap.
class EditorRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  static QRect markRect(const QRect& row);

 signals:
  void markClicked(const QModelIndex& index);
};
