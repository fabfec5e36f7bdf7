#pragma once

#include <QWidget>

// A check mark in a small circle of the inverse-primary colour.
class SelectedBadge : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  QSize sizeHint() const override { return {24, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
