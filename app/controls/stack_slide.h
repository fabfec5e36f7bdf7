#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

class QStackedWidget;
class QWidget;
class StackSlideCover;
class WidgetAnimation;

// Switches the pages of a stacked widget as a pager turns: the shown page moves out to one side
// while the new one comes in from the other, over 300 ms with the curve (ease-out unless given).
// The new page is current at once and takes the input under a cover that moves pictures of the two
// pages taken when the switch starts, so a frame costs two pictures drawn whatever the pages hold.
// A switch during a switch, or a resize, first ends the running one.
class StackSlide : public QObject {
  Q_OBJECT

 public:
  static constexpr int durationMs = 300;

  explicit StackSlide(QStackedWidget* stack, const QEasingCurve& curve = defaultCurve());

  static QEasingCurve defaultCurve();

  // Shows the page: sliding when animate is set (forward: the new page comes in from the right),
  // else at once. The page already shown stays as it is, sliding or not.
  void show(QWidget* page, bool animate, bool forward);
  bool isRunning() const;
  // 0 showing the old page, 1 the new one; 1 when no switch runs.
  qreal progress() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void end();
  void finish();

  QStackedWidget* stack_;
  WidgetAnimation* animation_;
  QPointer<StackSlideCover> cover_;
};
