#pragma once

#include <QObject>
#include <QPointer>

class QVariantAnimation;
class QWidget;
class ScaleFadeEffect;

// Lets a widget grow in (0.7 to 1) and fade in (over the first 30 %) for 300 ms once, when it is
// first shown.
class EntranceAnimation : public QObject {
  Q_OBJECT

 public:
  explicit EntranceAnimation(QWidget* target);

  // The look at progress t of the scale-and-fade transition.
  static qreal opacityAt(qreal t);
  static qreal scaleAt(qreal t);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();

  QWidget* target_;
  QPointer<ScaleFadeEffect> effect_;
  QVariantAnimation* animation_ = nullptr;
};
