#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>

class QWidget;

// The progress of one widget's animation, 0 to 1 (eased by the curve), which runs only while
// the widget's window is in sight: started while the window is hidden or minimised it jumps to
// its end, and it jumps there when the window leaves sight while it runs.
class WidgetAnimation : public QVariantAnimation {
  Q_OBJECT

 public:
  WidgetAnimation(QWidget* widget, int durationMs, QEasingCurve curve = QEasingCurve::Linear);

  // Runs towards 1 (forward) or 0 (backward); a running animation turns round where it stands.
  void run(Direction direction = Forward);
  // Stands still at 0 or 1.
  void jumpTo(qreal end);
  qreal progress() const { return currentValue().toReal(); }
  bool isRunning() const { return state() == Running; }

  // Whether the widget's window is shown and, when minimised, still on the screen.
  static bool inSight(const QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finishNow();
  void watchWindow();

  QPointer<QWidget> widget_;
  QPointer<QWidget> window_;
};
