#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <functional>

#include "controls/refresh_pull.h"

class QAbstractScrollArea;
class QWheelEvent;
class RefreshIndicator;

// Pull-to-refresh on a list: at the top of the scroll area, scrolling further up with the wheel
// or a touchpad pulls the refresh indicator down (RefreshPull), and letting go (no scroll for a
// moment, or the touchpad's scroll end) runs the refresh when the pull armed. The indicator
// turns until the refresh ends. A scroll that runs up into the top does not pull until it has
// paused, so a fling to the top never refreshes; a list inside a scrolled page leaves the wheel to
// the page until the page is at its top too.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  using Refresh = std::function<QCoro::Task<>()>;

  static constexpr int pixelsPerWheelStep = 40;
  static constexpr int letGoMs = 250;

  PullToRefresh(QAbstractScrollArea& area, Refresh refresh);

  // The wheel steps that arm a pull of a list of the height.
  static int wheelStepsToArm(int listHeight);

  const RefreshPull& pull() const { return pull_; }
  RefreshIndicator* indicator() const { return indicator_; }
  bool isRefreshing() const { return pull_.phase() == RefreshPull::Phase::refreshing; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the wheel event went to the pull.
  bool wheel(const QWheelEvent& event);
  void letGo();
  QCoro::Task<> run();
  bool atTop() const;
  bool outerCanScrollUp() const;

  QAbstractScrollArea& area_;
  Refresh refresh_;
  RefreshPull pull_;
  RefreshIndicator* indicator_;
  // Ends the pull once the wheel rests.
  QTimer letGoTimer_;
  // Runs while the list scrolls: the wheel does not pull until it rests.
  QTimer scrollRest_;
};
