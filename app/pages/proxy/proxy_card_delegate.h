#pragma once

#include <QStyledItemDelegate>

#include "model/color_scheme.h"
#include "model/proxy_card_type.h"
#include "pages/proxy/card_text.h"
#include "pages/proxy/proxy_card_metrics.h"

// Paints one proxy card of a grid: the name, the description or type, the delay box and the
// fixed-proxy marker. A tap on the delay box asks for a measurement, elsewhere for the choice.
class ProxyCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ProxyCardDelegate(QObject* parent = nullptr);

  void setStyle(const ProxyCardMetrics& metrics, ProxyCardType type, const ColorScheme& scheme);
  const ProxyCardMetrics& metrics() const { return metrics_; }
  ProxyCardType cardType() const { return type_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // Whether the last paint drew a running test, so that the view keeps it turning.
  bool paintedProgress() const { return paintedProgress_; }
  void resetPaintedProgress() const { paintedProgress_ = false; }

 signals:
  void cardTapped(const QModelIndex& index);
  void delayTapped(const QModelIndex& index);

 private:
  void paintDelay(QPainter& painter, const QRect& box, const QVariant& delay) const;

  ProxyCardMetrics metrics_;
  ProxyCardType type_ = ProxyCardType::expand;
  ColorScheme scheme_;
  mutable CardTextCache texts_;
  mutable bool paintedProgress_ = false;
};
