#pragma once

#include <QTimer>
#include <QWidget>

// A turning arc in the primary colour; it turns only while shown.
class CircularProgress : public QWidget {
  Q_OBJECT

 public:
  explicit CircularProgress(int side, qreal strokeWidth, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  qreal strokeWidth_;
  int angle_ = 0;
  QTimer tick_;
};
