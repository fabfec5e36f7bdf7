#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class PressScaleAnimation;
class QWidget;
class ScaleFadeEffect;

// Shrinks a widget to 0.95 while it is pressed and back to full size when the press ends (a tap,
// a long press or a cancel), over 200 ms. A long press calls onLongPress. It adds no tap action.
class PressScale : public QObject {
  Q_OBJECT

 public:
  PressScale(QWidget* target, std::function<void()> onLongPress = {});

  // The scale it is going to.
  qreal scale() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* widget_;
  PressScaleAnimation* animation_;
  QPointer<ScaleFadeEffect> effect_;
};
