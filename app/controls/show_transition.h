#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <functional>

class WidgetAnimation;
class QWidget;
class ScaleFadeEffect;

// Plays once, when its widget is first shown: the eased progress 0 → 1 sets the look of the
// widget's effect, which goes when the transition ends.
class ShowTransition : public QObject {
  Q_OBJECT

 public:
  using Look = std::function<void(ScaleFadeEffect& effect, qreal value)>;

  ShowTransition(QWidget* target, int durationMs, const QEasingCurve& curve, Look look);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();

  QWidget* target_;
  int duration_;
  QEasingCurve curve_;
  Look look_;
  QPointer<ScaleFadeEffect> effect_;
  WidgetAnimation* animation_ = nullptr;
};
