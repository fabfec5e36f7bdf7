#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <optional>

// A turning arc, in the primary colour unless given another; it turns only while shown and lets
// taps through.
class CircularProgress : public QWidget {
  Q_OBJECT

 public:
  explicit CircularProgress(int side, qreal strokeWidth, QWidget* parent = nullptr);

  void setColor(std::optional<QColor> color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  qreal strokeWidth_;
  std::optional<QColor> color_;
  int angle_ = 0;
  QTimer tick_;
};
