#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;
class WidgetAnimation;

// The press feedback of a control: its scale goes to 0.95 on press and back to 1 when the press
// ends (a tap, a long press or a cancel), over 200 ms with the ease-out curve. A press held for
// the platform's press-and-hold time is a long press: it calls onLongPress and ends the press.
// Painted controls draw their pressed part at scale(); PressScale applies it to a widget.
class PressScaleAnimation : public QObject {
  Q_OBJECT

 public:
  static constexpr qreal pressedScale = 0.95;

  PressScaleAnimation(QWidget* widget, std::function<void()> onLongPress = {});

  void press();
  // The press ended without a long press: a tap or a cancel.
  void release();
  qreal scale() const;
  // The scale it is going to.
  qreal target() const { return target_; }
  // Whether the running press became a long press.
  bool longPressed() const { return longPressed_; }

 signals:
  void changed();

 private:
  void animateTo(qreal scale);

  std::function<void()> onLongPress_;
  WidgetAnimation* animation_;
  QTimer longPress_;
  qreal from_ = 1.0;
  qreal target_ = 1.0;
  bool longPressed_ = false;
};
