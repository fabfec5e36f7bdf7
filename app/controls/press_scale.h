#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTimer;
class QVariantAnimation;
class QWidget;
class ScaleFadeEffect;

// Shrinks a widget to 0.95 while it is pressed and back to full size when the press ends (a tap,
// a long press or a cancel), over 200 ms. A long press calls onLongPress. It adds no tap action.
class PressScale : public QObject {
  Q_OBJECT

 public:
  PressScale(QWidget* target, std::function<void()> onLongPress = {});

  qreal scale() const { return target_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void animateTo(qreal scale);

  QWidget* widget_;
  std::function<void()> onLongPress_;
  QPointer<ScaleFadeEffect> effect_;
  QVariantAnimation* animation_;
  QTimer* longPress_;
  qreal target_ = 1.0;
};
