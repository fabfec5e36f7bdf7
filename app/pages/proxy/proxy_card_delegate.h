#pragma once

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

#include "model/color_scheme.h"
#include "model/proxy_card_type.h"
#include "pages/proxy/card_text.h"
#include "pages/proxy/delay_display.h"
#include "pages/proxy/proxy_card_metrics.h"

// Paints one proxy card of a grid: the name, the description or type, the delay box and the
// fixed-proxy marker. A tap on the delay box asks for a measurement, elsewhere for the choice; a
// cut description or type shows its whole text as a tooltip. The delay box of a card in view
// fades through to what it shows next (the old content out, then the new one in, 300 ms).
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
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Milliseconds of a steady clock, for the fades (tests give their own).
  void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }
  // Rows out of view are forgotten, so a card coming into view shows its delay at once.
  void forgetRowsOutside(int first, int last) const;
  void forgetRows() const { shown_.clear(); }
  // How far the row's delay box is through its fade (0 to 1); none while it shows one content.
  std::optional<qreal> fadeProgress(int row) const;

  // Whether the last paint drew a running test or a fade, so that the view keeps it moving.
  bool paintedProgress() const { return paintedProgress_; }
  bool paintedFade() const { return paintedFade_; }
  void resetPaintedMotion() const { paintedProgress_ = paintedFade_ = false; }

 signals:
  void cardTapped(const QModelIndex& index);
  void delayTapped(const QModelIndex& index);

 private:
  // What a card's delay box last showed, and what it fades from since when.
  struct ShownDelay {
    DelayDisplay display;
    std::optional<DelayDisplay> from;
    qint64 since = 0;
  };

  void paintDelay(QPainter& painter, const QRect& box, int row, const DelayDisplay& shown) const;
  void paintDelayContent(QPainter& painter, const QRect& box, const DelayDisplay& shown) const;

  ProxyCardMetrics metrics_;
  ProxyCardType type_ = ProxyCardType::expand;
  ColorScheme scheme_;
  mutable CardTextCache texts_;
  mutable bool paintedProgress_ = false;
  mutable bool paintedFade_ = false;
  mutable QHash<int, ShownDelay> shown_;
  std::function<qint64()> clock_;
};
