#pragma once

#include <QAbstractButton>

// A switch that shows the value it is given; a click only reports the wish to flip it.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(bool value, QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  QSize sizeHint() const override;
  // The track and the knob's centre, where they are drawn.
  QRectF track() const;
  QPointF knobCentre() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool value_;
};
