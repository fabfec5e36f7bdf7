#pragma once

#include <QStyledItemDelegate>

#include "model/color_scheme.h"

// Paints one log row: the masked payload in its level's colour (two lines at most; the detail
// dialog shows it whole), then the level chip and the time. A tap on the chip reports the level,
// elsewhere the row.
class LogItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit LogItemDelegate(QObject* parent = nullptr);

  void setStyle(const QFont& base, const ColorScheme& scheme);
  int rowHeight() const;
  // Where the level chip of a row lies.
  QRect chipRect(const QRect& row, const QString& level) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 signals:
  void levelTapped(const QString& level);
  void rowTapped(const QModelIndex& index);

 private:
  QFont bodyLarge_;
  QFont bodySmall_;
  QFont label_;
  ColorScheme scheme_;
};
