#pragma once

#include "pages/store/tile_button.h"

// One offered period on the plan detail: its label with a mark at the end (a check when chosen,
// a ring while the reset is checked for, a refresh mark on the reset), the reset's second line
// and the price with the price before the coupon struck through. A checkable button.
class PeriodTile : public TileButton {
  Q_OBJECT

 public:
  struct Face {
    QString label;
    bool selected = false;
    bool isReset = false;
    bool loading = false;
    QString resetLine;
    QString price;
    QString struckPrice;
  };

  PeriodTile(const Face& face, int height, QWidget* parent = nullptr);

  // Always the given height: neither the style sheet's minimum nor the labels' wrapping moves it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;

 private:
  int height_;
};
