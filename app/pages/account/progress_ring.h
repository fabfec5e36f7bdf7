#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <optional>

// A spinning arc; turns only while shown. Without a colour it draws in the on-primary colour.
class ProgressRing : public QWidget {
  Q_OBJECT

 public:
  ProgressRing(int diameter, qreal stroke, QWidget* parent = nullptr);

  void setColor(std::optional<QColor> color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  qreal stroke_;
  std::optional<QColor> color_;
  int angle_ = 0;
  QTimer timer_;
};
