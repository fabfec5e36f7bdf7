#pragma once

#include <QStyledItemDelegate>

// Paints a script as a card: its label (two lines at most) with the "Applied" badge, then the
// apply or remove button and the edit icon. The model gives the label as DisplayRole and
// whether the script is applied as AppliedRole.
class ScriptCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  enum Role { AppliedRole = Qt::UserRole + 1 };
  enum class Part { none, label, apply, edit };

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The part of the card at the position within a row.
  static Part partAt(const QRect& row, QPoint position);
  // The apply or remove button of the card in the row.
  static QRect actionRect(const QRect& row);
};
