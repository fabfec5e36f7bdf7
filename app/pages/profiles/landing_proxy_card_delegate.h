#pragma once

#include <QStyledItemDelegate>

#include "profiles/landing_proxy.h"

// Paints a chain proxy as a card: the in-use border and icon, the title (the label, or ip:port),
// the protocol line, the "In use" badge and the menu button, and the full-width "Enable" or
// "Disable" button. The model gives the entry as EntryRole and whether it is in use as
// InUseRole.
class LandingProxyCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  enum Role { EntryRole = Qt::UserRole + 1, InUseRole };
  enum class Part { none, menu, toggle };

  using QStyledItemDelegate::QStyledItemDelegate;

  static QString titleOf(const LandingProxy& proxy);
  static QString subtitleOf(const LandingProxy& proxy);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  static Part partAt(const QRect& row, QPoint position);
  static QRect menuRect(const QRect& row);
  // Where the "In use" badge lies in a row of the view's font.
  static QRect badgeRect(const QRect& row, const QFont& viewFont);
};
