#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where each kind of overlay sits inside the window's area.
class OverlayPlacement {
 public:
  // Centred, at most the area less a margin on every side.
  static QRect dialog(QSize area, QSize wanted);
  // Full height at the right edge, as wide as wanted up to maxWidth.
  static QRect sideSheet(QSize area, QSize wanted, int maxWidth);
  // At the bottom edge, as wide as the area up to bottomSheetMaximumWidth (centred); unless
  // scroll-controlled at most 9/16 of the area's height.
  static QRect bottomSheet(QSize area, int wantedHeight, bool scrollControlled);
  // The panel with its top-right corner at the point, moved inside the area where it would
  // leave it (a panel larger than the area keeps its top-left corner in the area).
  static QRect popup(QSize area, QSize panel, QPoint topRight);

  static constexpr int dialogMargin = 24;
  static constexpr int bottomSheetMaximumWidth = 640;
};
