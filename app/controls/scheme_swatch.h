#pragma once

#include <QWidget>

#include "model/color_scheme.h"

// A scheme's primary (left half), secondary (top right) and tertiary (bottom right) colours in a
// 72 × 72 tile grid clipped to a circle; an extra mark when the scheme is the automatic choice.
class SchemeSwatch : public QWidget {
  Q_OBJECT

 public:
  SchemeSwatch(const ColorScheme& scheme, bool automatic, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {88, 88}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ColorScheme scheme_;
  bool automatic_;
};
