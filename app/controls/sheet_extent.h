#pragma once

// How much of its layer's height a draggable sheet takes: it opens at the initial fraction, a
// drag moves it (below the minimum too, while the finger is down), and a release below the
// minimum closes it; otherwise it settles between the minimum and the maximum.
class SheetExtent {
 public:
  SheetExtent(double initial, double minimum, double maximum);

  double fraction() const { return fraction_; }
  // A drag of dy pixels (down is positive) over a layer of the height.
  void dragBy(double dy, double layerHeight);
  // The drag ends: true when the sheet closes; else the fraction settles within the bounds.
  bool release();

 private:
  double fraction_;
  double minimum_;
  double maximum_;
};
