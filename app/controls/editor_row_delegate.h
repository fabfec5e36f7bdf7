#pragma once

#include <QStyledItemDelegate>

// Paints the rows of an editor page as one rounded block (top corners of the first row and
// bottom corners of the last rounded), with the row's title, subtitle and selection mark.
class EditorRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Where a row's selection mark sits.
  static QRect markRect(const QRect& row);
};
