#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

#include "state/subscription.h"

class QTimer;

// The life of a page or control mapped onto its widget: the first-shown step before the first
// show, the after-first-frame step on the next turn of the event loop, the shown and hidden steps
// on every later show and hide, and the removed step when this object goes. Declare it as the
// widget's last member, so that it goes first and its removed step still sees every other member.
// Timers made here and subscriptions kept here end with it.
class ControlLifecycle : public QObject {
  Q_OBJECT

 public:
  struct Steps {
    std::function<void()> firstShown;
    std::function<void()> afterFirstFrame;
    std::function<void()> shown;
    std::function<void()> hidden;
    std::function<void()> removed;
  };

  ControlLifecycle(QWidget& control, Steps steps);
  ~ControlLifecycle() override;

  // A timer (owned here) that stops at removal.
  QTimer* timer(int intervalMs, bool singleShot);
  // Keeps the subscription until removal.
  void keep(Subscription subscription);
  // Runs the step on the next turn of the event loop, if the control is still there.
  void afterNextFrame(std::function<void()> step);
  bool firstShownDone() const { return firstShownDone_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& control_;
  Steps steps_;
  bool firstShownDone_ = false;
  std::vector<Subscription> subscriptions_;
};
