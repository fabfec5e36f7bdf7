#pragma once

#include <QAbstractButton>
#include <QRectF>
#include <functional>

#include "model/color_scheme.h"

// The round two-state checkbox of multi-select lists: a ring when off, a disc in the primary
// colour with a tick when on. It shows the value it is given; a tap hands the other value to
// onChanged, and without onChanged it is inert. Painted lists draw the same mark with paint.
class SelectionCheckbox : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int side = 24;

  explicit SelectionCheckbox(bool value, std::function<void(bool)> onChanged = {},
                             QWidget* parent = nullptr);

  void setValue(bool value);
  bool value() const { return isChecked(); }
  bool isInert() const { return !onChanged_; }

  QSize sizeHint() const override { return {side, side}; }

  // The mark in a box of side × side.
  static void paint(QPainter& painter, const QRectF& box, bool value, const ColorScheme& scheme);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}

 private:
  std::function<void(bool)> onChanged_;
};
