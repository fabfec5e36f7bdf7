#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

// Turns a sideways swipe over the watched widgets into a page turn: a drag with the left button
// (or a finger) mostly sideways and at least `distance` long, or a sideways scroll of a touchpad
// or tilting wheel of at least that much. Once per gesture; -1 for a swipe to the left (the next
// page), 1 to the right (the one before).
class HorizontalSwipe : public QObject {
  Q_OBJECT

 public:
  static constexpr int distance = 56;

  explicit HorizontalSwipe(std::function<void(int direction)> onSwipe, QObject* parent = nullptr);

  // Watches the widget; mouse and wheel events its children leave to it count too.
  void watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void turn(int direction);

  std::function<void(int direction)> onSwipe_;
  std::optional<QPoint> pressedAt_;
  bool turned_ = false;
  int wheel_ = 0;
  qint64 wheelAt_ = 0;
};
